#include "image/Barcode1DFinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarPicture.h"
#include "core/EngineUtil.h"
#include "core/VisionConfiguration.h"

namespace vorlinde::test {
namespace {

// The finder's trace messages while it lives; switches the engine's debug switch on.
class TraceRecorder {
  public:
    TraceRecorder() {
        configuration().debug = true;
        setTraceSink([this](std::string_view message) { messages.emplace_back(message); });
    }
    ~TraceRecorder() {
        setTraceSink({});
        configuration().debug = false;
    }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& message : messages) {
            n += message.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> messages;
};

// Bars 2 pixels wide and 40 tall in the rows 20 to 59, as in the finder's examples.
constexpr int TOP = 20;
constexpr int BAR_WIDTH = 2;
constexpr int BAR_HEIGHT = 40;

Barcode1DFinder::CandidateList findIn(BarPicture& picture) {
    VectorizedImage vectorized = picture.vectorize();
    Barcode1DFinder::CandidateList candidates = Barcode1DFinder().find(vectorized, picture.get());
    EXPECT_TRUE(vectorized.getObjects().empty()) << "the finder consumes every object";
    return candidates;
}

std::vector<Point> barStarts(const Barcode1DObject& candidate) {
    std::vector<Point> starts;
    for (const auto& bar : candidate.getBars()) {
        starts.push_back(bar->getNearest());
    }
    return starts;
}

std::vector<Point> uprightStarts(int count, int left, int pitch) {
    std::vector<Point> starts;
    for (int i = 0; i < count; ++i) {
        starts.emplace_back(left + i * pitch, TOP);
    }
    return starts;
}

TEST(Barcode1DFinderTest, ConstructsWithTheDocumentedLimits) {
    Barcode1DFinder finder;
    EXPECT_EQ(finder.getMinGapFactor(), 0.5);
    EXPECT_EQ(finder.getMinBars(), 6);
    EXPECT_EQ(finder.getMinBarLength(), 15);
    EXPECT_EQ(finder.getMaxBarLength(), 1500);
    EXPECT_EQ(finder.getMaxGapFactor(), 6);
    EXPECT_EQ(finder.getAngleTolerance(), 5);
}

TEST(Barcode1DFinderTest, SevenEvenBarsMakeOneCandidateLeftToRight) {
    BarPicture picture(120, 80);
    picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(barStarts(*candidates[0]), uprightStarts(7, 10, 6));
    EXPECT_EQ(candidates[0]->getCorner1(), Point(10, 20));
}

TEST(Barcode1DFinderTest, SixBarsAreNotEnough) {
    BarPicture picture(120, 80);
    picture.uprightBars(6, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    EXPECT_TRUE(findIn(picture).empty());
}

TEST(Barcode1DFinderTest, ObjectOrderDoesNotDecideBarOrder) {
    // The middle bar starts higher, so the raster scan finds it first and it seeds the
    // group; the bars still come out left to right.
    BarPicture picture(120, 80);
    picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    picture.fill(28, TOP - 3, BAR_WIDTH, 3);
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    std::vector<Point> expected = uprightStarts(7, 10, 6);
    expected[3] = Point(28, TOP - 3);
    EXPECT_EQ(barStarts(*candidates[0]), expected);
}

// A gap of more than six times the smallest gap ends a run; a smaller one does not.
TEST(Barcode1DFinderTest, SplitsRunsAtLargeGaps) {
    struct Case {
        int secondLeft;
        std::vector<size_t> runLengths;
    };
    const Case cases[] = {{100, {7, 7}}, {76, {14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondLeft);
        BarPicture picture(200, 80);
        picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
        picture.uprightBars(7, c.secondLeft, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
        auto candidates = findIn(picture);
        ASSERT_EQ(candidates.size(), c.runLengths.size());
        for (size_t i = 0; i < candidates.size(); ++i) {
            EXPECT_EQ(candidates[i]->getBars().size(), c.runLengths[i]);
        }
        EXPECT_EQ(candidates[0]->getCorner1(), Point(10, 20)) << "the left set comes first";
    }
}

// Runs are cut around the smallest gap left at each moment: the tighter set on the right
// comes out first.
TEST(Barcode1DFinderTest, OrdersRunsOfOneGroupBySmallestGap) {
    BarPicture picture(300, 80);
    picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 8);
    picture.uprightBars(7, 150, TOP, BAR_WIDTH, BAR_HEIGHT, 5);
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0]->getCorner1(), Point(150, 20));
    EXPECT_EQ(candidates[1]->getCorner1(), Point(10, 20));
}

// A short run between large gaps is dropped, and its bars stay out of the other runs.
TEST(Barcode1DFinderTest, DropsShortRuns) {
    BarPicture picture(300, 80);
    picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    picture.uprightBars(3, 120, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(barStarts(*candidates[0]), uprightStarts(7, 10, 6));
}

TEST(Barcode1DFinderTest, TurnedBarsComeOutTopToBottom) {
    BarPicture picture(80, 120);
    std::vector<Point> expected;
    for (int i = 0; i < 7; ++i) {
        picture.fill(20, 10 + 6 * i, BAR_HEIGHT, BAR_WIDTH);
        expected.emplace_back(20, 10 + 6 * i);
    }
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(barStarts(*candidates[0]), expected);
    EXPECT_EQ(candidates[0]->getCorner1(), Point(20, 10));
}

TEST(Barcode1DFinderTest, SkipsBarsOutOfLevel) {
    TraceRecorder trace;
    BarPicture picture(120, 160);
    picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    picture.fill(52, 100, BAR_WIDTH, BAR_HEIGHT);  // below the code, in the next slot
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(barStarts(*candidates[0]), uprightStarts(7, 10, 6));
    EXPECT_GE(trace.count("Not aligned"), 1);
}

TEST(Barcode1DFinderTest, SkipsBarsOfOtherDirectionOrLength) {
    TraceRecorder trace;
    BarPicture picture(200, 200);
    picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
    picture.fill(60, 30, 30, BAR_WIDTH);         // lying, level with the code
    picture.fill(100, TOP + 15, BAR_WIDTH, 14);  // too short
    picture.fill(130, 0, BAR_WIDTH, 199);        // five times as long
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(barStarts(*candidates[0]), uprightStarts(7, 10, 6));
    EXPECT_GE(trace.count("Not same angle "), 1);
    EXPECT_GE(trace.count("Not long enough "), 1);
}

TEST(Barcode1DFinderTest, BarsShorterThanTheMinimumGiveNothing) {
    BarPicture picture(120, 80);
    picture.uprightBars(9, 10, TOP, 3, 12, 7);
    EXPECT_TRUE(findIn(picture).empty());
}

// Of two bars closer than half the first bar's width (at least 1.5 pixels) across the code,
// the shorter goes; here the earlier one, which the trace reports. The first bar is 8
// pixels wide, so bars closer than 4 pixels count as close.
TEST(Barcode1DFinderTest, DropsTheShorterOfTwoCloseBars) {
    TraceRecorder trace;
    BarPicture picture(120, 80);
    picture.fill(4, TOP, 8, BAR_HEIGHT);
    for (int left : {18, 26, 42, 50, 58}) {
        picture.fill(left, TOP, BAR_WIDTH, BAR_HEIGHT);
    }
    picture.fill(33, TOP, BAR_WIDTH, 17);       // rows 20..36
    picture.fill(35, TOP + 18, BAR_WIDTH, 26);  // rows 38..63, the longer, 2 columns right
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    const std::vector<Point> expected = {{4, 20},  {18, 20}, {26, 20}, {35, 38},
                                         {42, 20}, {50, 20}, {58, 20}};
    EXPECT_EQ(barStarts(*candidates[0]), expected);
    EXPECT_EQ(trace.count("Removing bar, distance too small "), 1);
}

// The later of two close bars goes silently when it is not the longer.
TEST(Barcode1DFinderTest, DropsTheLaterOfTwoCloseBarsSilently) {
    TraceRecorder trace;
    BarPicture picture(120, 80);
    picture.fill(4, TOP, 8, BAR_HEIGHT);
    for (int left : {18, 26, 42, 50, 58}) {
        picture.fill(left, TOP, BAR_WIDTH, BAR_HEIGHT);
    }
    picture.fill(33, TOP, BAR_WIDTH, 26);       // rows 20..45, the longer
    picture.fill(35, TOP + 27, BAR_WIDTH, 17);  // rows 47..63, 2 columns right
    auto candidates = findIn(picture);
    ASSERT_EQ(candidates.size(), 1u);
    const std::vector<Point> expected = {{4, 20},  {18, 20}, {26, 20}, {33, 20},
                                         {42, 20}, {50, 20}, {58, 20}};
    EXPECT_EQ(barStarts(*candidates[0]), expected);
    EXPECT_EQ(trace.count("Removing bar, distance too small "), 0);
}

// Regions that cannot be bars are left out early when nobody watches the trace; the
// candidates are the same either way.
TEST(Barcode1DFinderTest, FindsTheSameCandidatesWithTraceOnAndOff) {
    auto draw = [](BarPicture& picture) {
        picture.uprightBars(7, 10, TOP, BAR_WIDTH, BAR_HEIGHT, 6);
        picture.uprightBars(8, 100, 70, 3, 30, 7);
        for (int i = 0; i < 20; ++i) {
            picture.fill(5 + 9 * i, 120, 4, 8);  // small blobs
        }
        picture.fill(2, 140, 190, 3).fill(60, 15, 2, 10).fill(170, 5, 5, 100);
    };
    auto describe = [](const Barcode1DFinder::CandidateList& candidates) {
        std::vector<std::vector<Point>> result;
        for (const auto& candidate : candidates) {
            result.push_back(barStarts(*candidate));
        }
        return result;
    };
    BarPicture quiet(200, 160);
    draw(quiet);
    auto withoutTrace = describe(findIn(quiet));
    TraceRecorder trace;
    BarPicture traced(200, 160);
    draw(traced);
    auto withTrace = describe(findIn(traced));
    EXPECT_EQ(withTrace, withoutTrace);
    EXPECT_EQ(withTrace.size(), 2u);
}

TEST(Barcode1DFinderTest, SameAngleToleratesOppositeDirections) {
    struct Case {
        double a;
        double b;
        bool same;
    };
    const Case cases[] = {
        {90, 90, true},
        {90, 94.9, true},
        {90, 95, false},
        {-89, 89, true},
        {269, 91, true},
        {0, 179, true},
        {178, 0, true},
        {182, 358, true},
        {-45, 135.5, true},
        {45, -45, false},
        // Only half turns are tried, so these count as different; fitted lines never
        // have angles beyond 270.
        {2, 358, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Barcode1DFinder::sameAngle(c.a, c.b, 5), c.same) << c.a << " " << c.b;
    }
}

}  // namespace
}  // namespace vorlinde::test
