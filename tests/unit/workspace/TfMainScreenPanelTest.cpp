#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "app/ImageView.h"
#include "app/TfMainScreen.h"
#include "platform/fake/FakeScreenCapture.h"

namespace vorlinde {
namespace {

// The panel's controls where the main screen shows them, in its coordinates.
std::vector<QRect> controlRects(const TfMainScreen& screen) {
    std::vector<QRect> rects;
    std::vector<QWidget*> controls;
    for (int number = 1; number <= 21; ++number) {
        controls.push_back(screen.SpeedButton(number));
    }
    controls.push_back(screen.Button1());
    controls.push_back(screen.Button2());
    for (const QWidget* control : controls) {
        rects.emplace_back(control->mapTo(&screen, QPoint(0, 0)), control->size());
    }
    return rects;
}

// A maximised main screen on screens of these widths: on a small one the buttons carry on in
// a second row instead of leaving the right end of the panel, "Minimize" with it, off the
// screen.
class TfMainScreenPanelTest : public testing::TestWithParam<int> {};

TEST_P(TfMainScreenPanelTest, EveryControlIsInsideTheWindowAndNoneOverlaps) {
    const int width = GetParam();
    FakeScreenCapture capture;
    TfMainScreen screen(capture);
    EXPECT_LE(screen.minimumSizeHint().width(), 1024) << "too wide for a small screen";
    screen.resize(width, 700);
    screen.show();
    QApplication::processEvents();
    ASSERT_EQ(screen.width(), width);

    const std::vector<QRect> rects = controlRects(screen);
    for (std::size_t k = 0; k < rects.size(); ++k) {
        EXPECT_TRUE(screen.rect().contains(rects[k])) << "control " << k << " is cut off";
        for (std::size_t other = k + 1; other < rects.size(); ++other) {
            EXPECT_FALSE(rects[k].intersects(rects[other])) << k << " overlaps " << other;
        }
    }
    // The status label ends at the right of the panel; the picture keeps nearly all height.
    const QLabel* status = screen.StatusLabel();
    EXPECT_GE(status->mapTo(&screen, QPoint(status->width(), 0)).x(), width - 8);
    EXPECT_GT(screen.ImageView1()->height(), 700 - 100);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, TfMainScreenPanelTest, testing::Values(1920, 1280, 1024));

TEST(TfMainScreenPanelWideTest, OnAWideScreenThePanelIsOneRow) {
    FakeScreenCapture capture;
    TfMainScreen screen(capture);
    screen.resize(2560, 700);
    screen.show();
    QApplication::processEvents();
    const std::vector<QRect> rects = controlRects(screen);
    for (const QRect& rect : rects) {
        EXPECT_EQ(rect.center().y(), rects.front().center().y());
    }
    const QLabel* status = screen.StatusLabel();
    EXPECT_NEAR(status->mapTo(&screen, QPoint(0, 0)).y() + status->height() / 2,
                rects.front().center().y(), 1);
}

}  // namespace
}  // namespace vorlinde
