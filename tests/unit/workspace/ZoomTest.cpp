/*
 * Checks Zoom, a percentage that starts at 100. For zero, negative or unchanged input, set returns
 * false and keeps the old value. zoomedIn and zoomedOut double and halve it with no cap.
 */
#include "app/logic/Zoom.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

TEST(ZoomTest, RefusesZeroNegativeAndUnchangedValues) {
    Zoom zoom;
    EXPECT_EQ(zoom.percent(), 100.0);
    EXPECT_FALSE(zoom.set(0.0));
    EXPECT_FALSE(zoom.set(-50.0));
    EXPECT_FALSE(zoom.set(100.0));
    EXPECT_EQ(zoom.percent(), 100.0);
    EXPECT_TRUE(zoom.set(0.001));
    EXPECT_EQ(zoom.percent(), 0.001);
}

TEST(ZoomTest, InDoublesAndOutHalvesWithoutBounds) {
    Zoom zoom;
    EXPECT_EQ(zoom.zoomedIn(), 200.0);
    EXPECT_EQ(zoom.zoomedOut(), 50.0);
    ASSERT_TRUE(zoom.set(6400.0));
    EXPECT_EQ(zoom.zoomedIn(), 12800.0);
}

struct FitCase {
    QSize picture;
    QSize area;
    double zoom;
};

class ZoomFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ZoomFitTest, FitsTheWholePictureIntoTheArea) {
    EXPECT_DOUBLE_EQ(Zoom::fitting(GetParam().picture, GetParam().area), GetParam().zoom);
}

// fitting takes the smaller of the width and height ratios as a percent: 100x50 into 400x400 gives
// min(4, 8) = 400, and an empty picture or area gives 0.
INSTANTIATE_TEST_SUITE_P(Sizes, ZoomFitTest,
                         testing::Values(FitCase{{1920, 1080}, {960, 1080}, 50.0},
                                         FitCase{{1920, 1080}, {1920, 540}, 50.0},
                                         FitCase{{100, 50}, {400, 400}, 400.0},
                                         FitCase{{0, 0}, {400, 400}, 0.0},
                                         FitCase{{100, 50}, {0, 400}, 0.0}));

}  // namespace
}  // namespace vorlinde
