/*
 * Checks the region walk, the bounded area count and the object fit against hand-worked pictures
 * and against the plain versions in ReferenceRegion.h. Small pictures from blackWhiteImage pin
 * down exact orders, counts, centres and lines. Seeded random pictures and shapes then require
 * AreaWalker, AreaWalker::countArea and ImageObject to match ReferenceRegion and
 * referenceCountArea exactly. A walk expects its seed already marked visited, and every walk
 * leaves marks behind, so each comparison clears the marks and marks the seed again before each of
 * its two walks. Fixed mt19937 seeds make every failing trial repeatable, and failure messages
 * name the trial or picture size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ReferenceRegion.h"
#include "TestPictures.h"
#include "image/AreaWalker.h"
#include "image/Image.h"
#include "image/ImageObject.h"
#include "image/Polygon.h"

namespace vorlinde {
namespace {

using testing::blackWhiteImage;
using testing::ReferenceRegion;

// The first BLACK pixel in row-major order, as the vectorizer's raster scan finds it.
Point firstBlackPixel(const Image& image) {
    // Rows outer and columns inner, so the result is the top-most black pixel, leftmost within its
    // row; a picture with no black pixel gives (-1, -1).
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (image.getPixel(x, y) == BLACK) {
                return Point(x, y);
            }
        }
    }
    return Point(-1, -1);
}

// A fitted object traced from the first black pixel, as the vectorizer builds it.
ImageObject fittedObject(Image& image) {
    const Point seed = firstBlackPixel(image);
    // Stale marks from an earlier walk would cut the region short, so they are cleared before the
    // seed gets the mark the walk expects.
    image.resetVisited();
    image.setVisited(seed);
    ImageObject object(image, seed);
    // This is the overload that takes the image, so line and axis are set on the returned object.
    object.computeAxis(image);
    return object;
}

void expectSameLine(const Line* actual, const Line& expected, const std::string& what) {
    // ASSERT_NE leaves only this helper, so a null line never reaches the coordinate checks while
    // the calling test keeps running. EXPECT_EQ compares the doubles exactly.
    ASSERT_NE(actual, nullptr) << what;
    EXPECT_EQ(actual->x1(), expected.x1()) << what;
    EXPECT_EQ(actual->y1(), expected.y1()) << what;
    EXPECT_EQ(actual->x2(), expected.x2()) << what;
    EXPECT_EQ(actual->y2(), expected.y2()) << what;
}

TEST(AreaWalkerTest, HandsOutTheRegionBreadthFirstOverEightNeighbours) {
    // .#.
    // ##.
    // ..#   the lower-right pixel touches only diagonally
    const auto image = blackWhiteImage(3, 3, [](int x, int y) {
        return (x == 1 && y == 0) || (y == 1 && x < 2) || (x == 2 && y == 2);
    });
    image->resetVisited();
    // The walker is given a start that is already marked; with a third argument of false the marks
    // are kept, while the next test shows that true clears them.
    image->setVisited(1, 0);
    AreaWalker walker(*image, Point(1, 0), false);
    std::vector<Point> order;
    // nextPoint yields an empty optional once the queue runs dry, which ends the loop.
    while (const auto p = walker.nextPoint()) {
        order.push_back(*p);
    }
    // From (1,0): east (2,0) white, south-east (2,1) white, south (1,1), south-west (0,1).
    // From (1,1): south-east (2,2) joins through the diagonal.
    EXPECT_EQ(order, (std::vector<Point>{{1, 0}, {1, 1}, {0, 1}, {2, 2}}));
    // Every examined neighbour got a mark, whatever its colour.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(image->isVisited(x, y), 1) << x << "," << y;
        }
    }
    // A drained walker stays drained: asking again still gives nothing.
    EXPECT_FALSE(walker.nextPoint());
}

TEST(AreaWalkerTest, ResetMarksClearsTheImagesMarksButNotTheStart) {
    const auto image = blackWhiteImage(4, 1, [](int x, int) { return x < 2; });
    image->resetVisited();
    // (3,0) is marked only so that the constructor can be seen clearing it.
    image->setVisited(3, 0);
    AreaWalker walker(*image, Point(0, 0), true);
    EXPECT_EQ(image->isVisited(3, 0), 0);
    EXPECT_EQ(image->isVisited(0, 0), 0);
    // The start is not marked, so its neighbour walks back to it once.
    std::vector<Point> order;
    while (const auto p = walker.nextPoint()) {
        order.push_back(*p);
    }
    EXPECT_EQ(order, (std::vector<Point>{{0, 0}, {1, 0}, {0, 0}}));
}

TEST(AreaWalkerTest, WalkMatchesThePlainWalkOnRandomPictures) {
    std::mt19937 random(7);
    // Forty 30 x 20 pictures, each pixel black with chance 0.55, so regions are large and branch a
    // lot; the whole visiting order is compared, not just the set of pixels.
    for (int trial = 0; trial < 40; ++trial) {
        std::bernoulli_distribution black(0.55);
        auto image = blackWhiteImage(30, 20, [&](int, int) { return black(random); });
        const Point seed = firstBlackPixel(*image);
        image->resetVisited();
        image->setVisited(seed);
        AreaWalker walker(*image, seed, false);
        std::vector<Point> walked;
        while (const auto p = walker.nextPoint()) {
            walked.push_back(*p);
        }
        // The walker has marked every pixel it examined, so without this reset the reference would
        // stop at its seed and find one pixel.
        image->resetVisited();
        image->setVisited(seed);
        const ReferenceRegion reference(*image, seed);
        ASSERT_EQ(walked, reference.pixels) << trial;
    }
}

// The walk reads a binarised picture's pixels sixty-four to a word; regions that straddle
// words, the picture's edges and rows of odd lengths must come out as the plain walk's, edge
// pixels included. Every region of each picture is compared, each from its first pixel.
TEST(AreaWalkerTest, WalkAcrossWordsMatchesThePlainWalk) {
    std::mt19937 random(11);
    // Widths 63, 64 and 65 end just before, on and just after a 64-pixel word; 130 and 200 span
    // several words; 1 x 40 and 129 x 1 are a single column and a single row.
    for (const auto& [width, height, share] :
         std::vector<std::tuple<int, int, double>>{{63, 9, 0.5},
                                                   {64, 9, 0.6},
                                                   {65, 9, 0.55},
                                                   {130, 12, 0.5},
                                                   {200, 7, 0.7},
                                                   {1, 40, 0.6},
                                                   {129, 1, 0.6}}) {
        std::bernoulli_distribution black(share);
        auto image = blackWhiteImage(width, height, [&](int, int) { return black(random); });
        const std::string what = std::to_string(width) + "x" + std::to_string(height);
        std::vector<Point> seeds;
        image->resetVisited();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // One seed per region: each discarded ImageObject is built only so that its walk
                // marks the whole region, so later pixels of that region fail the isVisited test.
                if (image->getPixel(x, y) == BLACK && !image->isVisited(x, y)) {
                    seeds.emplace_back(x, y);
                    image->setVisited(x, y);
                    ImageObject(*image, Point(x, y));
                }
            }
        }
        // An empty seed list would make the loop below pass without checking anything.
        ASSERT_FALSE(seeds.empty()) << what;
        for (const Point& seed : seeds) {
            // Each seed is compared on freshly cleared marks, because the first pass left every
            // region marked.
            image->resetVisited();
            image->setVisited(seed);
            const ImageObject object(*image, seed);
            image->resetVisited();
            image->setVisited(seed);
            const ReferenceRegion reference(*image, seed);
            ASSERT_EQ(object.getPixelCount(), reference.pixelCount) << what;
            ASSERT_EQ(object.getCenter(), reference.center) << what;
            ASSERT_EQ(object.getNearest(), reference.nearest) << what;
            ASSERT_EQ(object.getBorder(), reference.border) << what;
        }
    }
}

// A picture read from a bitmap has no bits to read: its walk goes through the colours.
TEST(AreaWalkerTest, WalkOnAColourPictureMatchesThePlainWalk) {
    std::mt19937 random(5);
    std::bernoulli_distribution black(0.6);
    // A black top row joins the first pixel to a large region.
    Image image(testing::paintedBitmap(
        70, 12, [&](int, int y) { return y == 0 || black(random) ? BLACK : testing::gray(200); }));
    const Point seed = firstBlackPixel(image);
    image.resetVisited();
    image.setVisited(seed);
    const ImageObject object(image, seed);
    image.resetVisited();
    image.setVisited(seed);
    const ReferenceRegion reference(image, seed);
    // Any picture drawn as above passes this; it documents that the comparison covers a large
    // region.
    EXPECT_GT(reference.pixelCount, 30);
    EXPECT_EQ(object.getPixelCount(), reference.pixelCount);
    EXPECT_EQ(object.getCenter(), reference.center);
    EXPECT_EQ(object.getBorder(), reference.border);
}

// Vertices are added in the order given; the random quadrilaterals below may cross themselves, and
// the test only asks that both fills agree on them.
Polygon quadrilateral(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Polygon polygon;
    polygon.addPoint(x1, y1);
    polygon.addPoint(x2, y2);
    polygon.addPoint(x3, y3);
    polygon.addPoint(x4, y4);
    return polygon;
}

TEST(CountAreaTest, CountsWhitePixelsBetweenBarsAndCrossesSpecks) {
    // Bars in columns 2..3 and 8..9, rows 1..10; a black speck at (5, 4) in the gap.
    const auto image = blackWhiteImage(14, 12, [](int x, int y) {
        return ((x >= 2 && x <= 3) || (x >= 8 && x <= 9) || (x == 5 && y == 4)) && y >= 1 &&
               y <= 10;
    });
    const Polygon gap = quadrilateral(4, 1, 4, 11, 8, 11, 8, 1);  // columns 4..7, rows 1..10
    // Columns 4..7 by rows 1..10 make 40 pixels; the speck at (5, 4) is black, which leaves 39
    // white.
    EXPECT_EQ(AreaWalker::countArea(*image, gap, WHITE, Point(6, 6)), 4 * 10 - 1);
    EXPECT_EQ(AreaWalker::countArea(*image, gap, BLACK, Point(6, 6)), 1);
    // The start counts only when it has the colour.
    EXPECT_EQ(AreaWalker::countArea(*image, gap, BLACK, Point(5, 4)), 1);
}

TEST(CountAreaTest, NeverEntersColumnZeroOrRowZeroNorLeavesTheImage) {
    const Image image(6, 5);
    const Polygon everything = quadrilateral(-10, -10, 100, -10, 100, 100, -10, 100);
    // Neighbours are taken only at x > 1 and y > 1 going left or up, so column 0 and row 0 stay
    // out of reach: columns 1..5 by rows 1..4 give 5 * 4 = 20.
    EXPECT_EQ(AreaWalker::countArea(image, everything, WHITE, Point(3, 3)), 5 * 4);
    // A start in column 0 still moves up and down that column (rows 1..4) and right.
    EXPECT_EQ(AreaWalker::countArea(image, everything, WHITE, Point(0, 2)), 4 + 5 * 4);
    // Starts off the picture, left of column 0 or on row 5 of a five-row picture, count nothing at
    // all.
    EXPECT_EQ(AreaWalker::countArea(image, everything, WHITE, Point(-3, 2)), 0);
    EXPECT_EQ(AreaWalker::countArea(image, everything, WHITE, Point(3, 5)), 0);
}

TEST(CountAreaTest, TheFillCrossesPixelsOfOtherColours) {
    // A black wall across the polygon does not stop the fill; it is only not counted.
    const auto image = blackWhiteImage(12, 12, [](int, int y) { return y == 5; });
    const Polygon box = quadrilateral(2, 2, 10, 2, 10, 10, 2, 10);  // columns 2..9, rows 2..9
    // The box holds 8 * 8 = 64 pixels and row 5 is black, so 56 are white. Starting above the wall
    // and starting below it give the same count, which shows the fill passes through the wall.
    EXPECT_EQ(AreaWalker::countArea(*image, box, WHITE, Point(4, 3)), 8 * 7);
    EXPECT_EQ(AreaWalker::countArea(*image, box, WHITE, Point(4, 8)), 8 * 7);
}

TEST(CountAreaTest, MatchesTheWholeImageFillOnRandomQuadrilaterals) {
    std::mt19937 random(11);
    // Coordinates from -5 to 45 let polygons stick out of the 40 x 30 picture on every side, and
    // starts may fall in column 0, in row 0 or outside the polygon.
    std::uniform_int_distribution<int> coordinate(-5, 45);
    for (int trial = 0; trial < 200; ++trial) {
        std::bernoulli_distribution black(0.3);
        const auto image = blackWhiteImage(40, 30, [&](int, int) { return black(random); });
        const Polygon polygon = quadrilateral(
            coordinate(random), coordinate(random), coordinate(random), coordinate(random),
            coordinate(random), coordinate(random), coordinate(random), coordinate(random));
        const Point start(std::uniform_int_distribution<int>(0, 39)(random),
                          std::uniform_int_distribution<int>(0, 29)(random));
        // Both colours are checked, so pixels that are counted and pixels that are only crossed
        // both have to agree.
        for (std::uint32_t color : {WHITE, BLACK}) {
            ASSERT_EQ(AreaWalker::countArea(*image, polygon, color, start),
                      testing::referenceCountArea(*image, polygon, color, start))
                << trial;
        }
    }
}

TEST(ImageObjectTest, UprightBar) {
    // Columns 10..12, rows 20..39.
    auto image = blackWhiteImage(
        30, 50, [](int x, int y) { return x >= 10 && x <= 12 && y >= 20 && y <= 39; });
    const ImageObject bar = fittedObject(*image);
    EXPECT_EQ(bar.getStart(), Point(10, 20));
    // 3 * 20 = 60 pixels. The 42 border pixels are the two side columns, 20 each, plus the middle
    // pixels of the top and bottom rows.
    EXPECT_EQ(bar.getPixelCount(), 60);
    EXPECT_EQ(bar.getBorder().size(), 42u);
    // The mean of columns 10..12 is 11, and the mean of rows 20..39 is (20 + 39) / 2 = 29.5.
    EXPECT_EQ(bar.getCenter(), Point(11, 29.5));
    EXPECT_EQ(bar.getNearest(), Point(10, 20));
    expectSameLine(bar.getLine(), Line(11, 20, 11, 39), "line");
    EXPECT_EQ(bar.getLine()->getAngle(), 90);
    expectSameLine(bar.getAxis(), Line(10, 20, 12, 39), "axis");
    // sqrt(2^2 + 19^2) = sqrt(365) is about 19.105, and 60 / 19.105 is about 3.14.
    EXPECT_NEAR(bar.getAxisLength(), 19.105, 0.001);
    EXPECT_NEAR(bar.getPixelCount() / bar.getAxisLength(), 3.14, 0.01);
}

TEST(ImageObjectTest, OnePixelWideHorizontalRun) {
    auto image = blackWhiteImage(60, 20, [](int x, int y) { return y == 10 && x >= 5 && x <= 44; });
    const ImageObject run = fittedObject(*image);
    EXPECT_EQ(run.getPixelCount(), 40);
    // Worked through the plain fit: the centroid is (24.5, 10) and every candidate is collinear
    // with it, so all sums are 0 and the first border pixel (5, 10) wins. The end must be farther
    // than 19.5 from it, so the first such pixel reached, (25, 10), wins the second tie.
    expectSameLine(run.getLine(), Line(5, 10, 25, 10), "line");
    expectSameLine(run.getAxis(), Line(5, 10, 44, 10), "axis");
    // The extension then runs to (44, 10), the pixel farthest from (5, 10) within 1 of the line,
    // and back to (5, 10), which gives 44 - 5 = 39.
    EXPECT_EQ(run.getAxisLength(), 39);
}

TEST(ImageObjectTest, DiagonalTouchJoinsRegions) {
    // Two 3 x 3 squares meeting at one corner.
    auto image = blackWhiteImage(10, 10, [](int x, int y) {
        return (x >= 1 && x <= 3 && y >= 1 && y <= 3) || (x >= 4 && x <= 6 && y >= 4 && y <= 6);
    });
    const ImageObject object = fittedObject(*image);
    // 9 + 9 pixels, joined only through (3, 3) and (4, 4).
    EXPECT_EQ(object.getPixelCount(), 18);
    EXPECT_EQ(object.getNearest(), Point(1, 1));
}

TEST(ImageObjectTest, NearestPixelIsTheFirstFoundAmongEquals) {
    // A diagonal run from (3, 0) down-left to (0, 3): all four pixels are 3 from the origin
    // only at the ends; (3, 0) is reached first.
    auto image = blackWhiteImage(8, 8, [](int x, int y) { return x + y == 3; });
    const ImageObject object = fittedObject(*image);
    EXPECT_EQ(object.getStart(), Point(3, 0));
    // (2, 1) and (1, 2) both lie sqrt(5) from the origin; (2, 1) is the one reached first from (3,
    // 0), and it is the one expected.
    EXPECT_EQ(object.getNearest(), Point(2, 1));  // sqrt(5) beats 3
    auto corner = blackWhiteImage(8, 8, [](int x, int y) { return x + y == 4 && x != 2; });
    // (4,0) and (0,4) are equally near; (3,1) and (1,3) nearer and equal: (3,1) comes first.
    const ImageObject object2 = fittedObject(*corner);
    // Of (4,0), (3,1), (1,3) and (0,4), the gap at (2,2) leaves (3,1) and (1,3) two columns apart,
    // which is too far even for a diagonal touch.
    EXPECT_EQ(object2.getPixelCount(), 2);  // (1,3) and (0,4) are another region
    EXPECT_EQ(object2.getNearest(), Point(3, 1));
}

TEST(ImageObjectTest, ComputeAxisRunsOnce) {
    auto image = blackWhiteImage(
        30, 50, [](int x, int y) { return x >= 10 && x <= 12 && y >= 20 && y <= 39; });
    const Point seed(10, 20);
    image->resetVisited();
    image->setVisited(seed);
    ImageObject bar(*image, seed);
    // Before computeAxis has run, the line is null and the axis length is 0.
    EXPECT_EQ(bar.getLine(), nullptr);
    EXPECT_EQ(bar.getAxisLength(), 0);
    bar.computeAxis();
    bar.getLine()->setUsed(true);
    bar.computeAxis();
    // The used flag set on the first line survives the second call, so that call does not replace
    // the line.
    EXPECT_TRUE(bar.getLine()->isUsed());
}

TEST(ImageObjectTest, SinglePixelGetsAZeroLengthFitAtItself) {
    auto image = blackWhiteImage(5, 5, [](int x, int y) { return x == 2 && y == 2; });
    const ImageObject dot = fittedObject(*image);
    EXPECT_EQ(dot.getPixelCount(), 1);
    // With a single pixel, the fitted line starts and ends at that pixel.
    expectSameLine(dot.getLine(), Line(2, 2, 2, 2), "line");
    EXPECT_EQ(dot.getAxisLength(), 0);
}

TEST(ImageObjectTest, AlignedWhenTheCentreIsLevelWithTheLinesMiddle) {
    // Upright bars of rows 20..39; the middle's perpendicular is horizontal at row 29.5.
    auto picture = [](int top) {
        return [top](int x, int y) {
            return (x >= 10 && x <= 12 && y >= 20 && y <= 39) ||
                   (x >= 30 && x <= 32 && y >= top && y <= top + 19);
        };
    };
    struct Case {
        int top;
        bool aligned;
    };
    // The limit is 0.4 * 19.105 = 7.64 rows from the middle.
    for (const Case& c : std::vector<Case>{
             {20, true}, {27, true}, {28, false}, {13, true}, {12, false}, {60, false}}) {
        auto image = blackWhiteImage(50, 100, picture(c.top));
        image->resetVisited();
        image->setVisited(10, 20);
        ImageObject first(*image, Point(10, 20));
        // The marks are not reset between the two objects: the bars never touch, and the second
        // seed needs only its own mark.
        image->setVisited(30, c.top);
        ImageObject second(*image, Point(30, c.top));
        // Both objects need their axes fitted before isAlignedWith is asked.
        first.computeAxis();
        second.computeAxis();
        // The second bar's centre is at row top + 9.5, which is |top - 20| rows from row 29.5.
        // Tops 27 and 13 are 7 rows away, inside 7.64; tops 28 and 12 are 8 rows away, outside it.
        EXPECT_EQ(first.isAlignedWith(second), c.aligned) << c.top;
    }
}

TEST(ImageObjectTest, SquaredDistanceSumStopsPastTheLimit) {
    auto image = blackWhiteImage(
        30, 50, [](int x, int y) { return x >= 10 && x <= 12 && y >= 20 && y <= 39; });
    const ImageObject bar = fittedObject(*image);
    const Line centre(11, 0, 11, 50);
    // 2 * 20 + 2 (the top and bottom rows' outer pixels): 40 pixels at distance 1.
    EXPECT_EQ(bar.squaredDistanceSum(centre, -1), 40);
    // A negative limit, or a limit the sum never exceeds, yields the whole sum.
    EXPECT_EQ(bar.squaredDistanceSum(centre, 40), 40);
    // These two limits are both exceeded; the expected values fix what the method returns once it
    // has passed its limit.
    EXPECT_EQ(bar.squaredDistanceSum(centre, 39.5), 40.5);
    EXPECT_EQ(bar.squaredDistanceSum(centre, 3), 4);
}

// Shapes for the equivalence test: bars at any angle, rectangles and squares (whose mirror
// symmetry makes candidates tie exactly), ellipses, blobs, thin lines and noisy bars.
struct Shape {
    // The shape's pixel test; centerX and centerY are truncated to ints and bound the box that
    // gets painted and erased.
    std::function<bool(int, int)> black;
    int centerX;
    int centerY;
};

// Every shape stays within this distance of its centre.
constexpr int SHAPE_REACH = 66;

std::function<bool(int, int)> randomShapeAt(std::mt19937& random, double cx, double cy);

Shape randomShape(std::mt19937& random, int width, int height) {
    // Some shapes reach over the picture's border, where pixels become edge pixels because
    // a neighbour is missing.
    const double cx = std::uniform_real_distribution<double>(30, width - 30)(random);
    const double cy = std::uniform_real_distribution<double>(30, height - 30)(random);
    return Shape{randomShapeAt(random, cx, cy), static_cast<int>(cx), static_cast<int>(cy)};
}

std::function<bool(int, int)> randomShapeAt(std::mt19937& random, double cx, double cy) {
    auto real = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const int kind = std::uniform_int_distribution<int>(0, 6)(random);
    // A direction in [0, pi) is enough for bars and ellipses, because they look the same turned by
    // pi.
    const double angle = real(0, M_PI);
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    switch (kind) {
        case 0: {  // a bar at any angle
            const double halfLength = real(5, 60);
            const double halfWidth = real(0.4, 4);
            return [=](int x, int y) {
                // along and across are the pixel's offsets from the centre, measured along (ux,
                // uy) and at right angles to it.
                const double along = (x - cx) * ux + (y - cy) * uy;
                const double across = -(x - cx) * uy + (y - cy) * ux;
                return std::fabs(along) <= halfLength && std::fabs(across) <= halfWidth;
            };
        }
        case 1: {  // an upright or lying rectangle
            const int w = std::uniform_int_distribution<int>(1, 8)(random);
            const int h = std::uniform_int_distribution<int>(2, 60)(random);
            const bool lying = std::bernoulli_distribution(0.3)(random);
            const int left = static_cast<int>(cx);
            const int top = static_cast<int>(cy);
            return [=](int x, int y) {
                const int dx = x - left;
                const int dy = y - top;
                // A lying rectangle swaps w and h. Both grow right and down from the truncated
                // centre, which is used as their corner.
                return lying ? dx >= 0 && dx < h && dy >= 0 && dy < w
                             : dx >= 0 && dx < w && dy >= 0 && dy < h;
            };
        }
        case 2: {  // a square
            const int side = std::uniform_int_distribution<int>(2, 30)(random);
            const int left = static_cast<int>(cx);
            const int top = static_cast<int>(cy);
            return [=](int x, int y) {
                return x >= left && x < left + side && y >= top && y < top + side;
            };
        }
        case 3: {  // an ellipse or a disc
            const double a = real(2, 40);
            const double b = std::bernoulli_distribution(0.3)(random) ? a : real(1, 20);
            return [=](int x, int y) {
                const double along = (x - cx) * ux + (y - cy) * uy;
                const double across = -(x - cx) * uy + (y - cy) * ux;
                // When b is set equal to a the shape is a disc, and the angle has no effect.
                return along * along / (a * a) + across * across / (b * b) <= 1;
            };
        }
        case 4: {  // a blob of overlapping discs
            std::vector<std::array<double, 3>> discs;
            double x = cx;
            double y = cy;
            for (int i = std::uniform_int_distribution<int>(2, 6)(random); i > 0; --i) {
                const double r = real(2, 10);
                discs.push_back({x, y, r});
                // Each new disc centre moves at most r along each axis, so consecutive discs
                // overlap and the blob stays in one piece.
                x += real(-r, r);
                y += real(-r, r);
            }
            return [=](int px, int py) {
                for (const auto& [dx, dy, r] : discs) {
                    if ((px - dx) * (px - dx) + (py - dy) * (py - dy) <= r * r) {
                        return true;
                    }
                }
                return false;
            };
        }
        case 5: {  // a one-pixel line
            const double halfLength = real(3, 60);
            return [=](int x, int y) {
                const double along = (x - cx) * ux + (y - cy) * uy;
                const double across = -(x - cx) * uy + (y - cy) * ux;
                // A half-width of 0.5 leaves a line one pixel wide, with steps where the angle is
                // not a multiple of 45 degrees.
                return std::fabs(along) <= halfLength && std::fabs(across) <= 0.5;
            };
        }
        default: {  // a noisy bar
            const double halfLength = real(8, 50);
            const double halfWidth = real(1, 4);
            // The salt varies the noise from shape to shape. The flips depend only on x, y and
            // salt, so asking again for a pixel gives the same answer.
            const unsigned salt = random();
            return [=](int x, int y) {
                const double along = (x - cx) * ux + (y - cy) * uy;
                const double across = -(x - cx) * uy + (y - cy) * ux;
                const bool bar = std::fabs(along) <= halfLength && std::fabs(across) <= halfWidth;
                const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^
                                      (static_cast<unsigned>(y) * 19349663u) ^ salt;
                // About one pixel in 13 within a pixel of the bar is flipped, which punches holes
                // in the bar and adds specks along its sides.
                const bool flip = hash % 13 == 0 && std::fabs(across) <= halfWidth + 1;
                return bar != flip;
            };
        }
    }
}

void expectFitMatchesReference(Image& image, const Point& seed, const std::string& what) {
    image.resetVisited();
    image.setVisited(seed);
    ImageObject object(image, seed);
    image.resetVisited();
    image.setVisited(seed);
    ReferenceRegion reference(image, seed);
    // Regions of one pixel are skipped; the SinglePixel test above covers them.
    if (reference.pixelCount < 2) {
        return;
    }
    object.computeAxis();
    reference.computeAxis();
    ASSERT_EQ(object.getPixelCount(), reference.pixelCount) << what;
    ASSERT_EQ(object.getCenter(), reference.center) << what;
    ASSERT_EQ(object.getNearest(), reference.nearest) << what;
    ASSERT_EQ(object.getBorder(), reference.border) << what;
    expectSameLine(object.getLine(), *reference.line, what + " line");
    expectSameLine(object.getAxis(), *reference.axis, what + " axis");
    // The axis length is compared exactly, as a double, the same way expectSameLine compares the
    // end points.
    ASSERT_EQ(object.getAxisLength(), reference.axisLength) << what;
}

void expectFitMatchesReference(Image& image, const std::string& what) {
    // The region compared is the one holding the top-most, leftmost black pixel.
    expectFitMatchesReference(image, firstBlackPixel(image), what);
}

TEST(ImageObjectTest, FitPicksTheSameEndsAsThePlainSearchOnRandomRegions) {
    std::mt19937 random(2024);
    // Wide pictures put regions far from the origin, where the numbers grow largest.
    for (const auto& [width, height, trials] :
         std::vector<std::tuple<int, int, int>>{{300, 300, 800}, {4000, 200, 200}}) {
        // One picture is reused for every trial: each shape is painted inside its box, and the box
        // is whitened again afterwards.
        Image image(width, height);
        for (int trial = 0; trial < trials; ++trial) {
            const Shape shape = randomShape(random, width, height);
            const int top = std::max(shape.centerY - SHAPE_REACH, 0);
            const int bottom = std::min(shape.centerY + SHAPE_REACH, height - 1);
            const int left = std::max(shape.centerX - SHAPE_REACH, 0);
            const int right = std::min(shape.centerX + SHAPE_REACH, width - 1);
            std::optional<Point> seed;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    const bool black = shape.black(x, y);
                    image.setPixel(x, y, black ? BLACK : WHITE);
                    // The seed is the first black pixel in row-major order inside the box, which
                    // is how the plain walk would find it.
                    if (black && !seed) {
                        seed = Point(x, y);
                    }
                }
            }
            if (seed) {
                expectFitMatchesReference(image, *seed,
                                          std::to_string(width) + " #" + std::to_string(trial));
            }
            // The ASSERTs in the helper leave only the helper, so the test stops here after the
            // first fatal failure rather than piling up more of them.
            if (HasFatalFailure()) {
                return;
            }
            // Erasing the box leaves the picture all white for the next shape. Shape pixels
            // outside the box were never painted, so nothing is left behind.
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    image.setPixel(x, y, WHITE);
                }
            }
        }
    }
}

TEST(ImageObjectTest, FitOfLargeFramesAndGridsMatchesThePlainSearch) {
    // Long lines through the centroid make hundreds of candidates fit exactly equally well,
    // and the sums outgrow 128-bit products.
    const std::vector<std::function<bool(int, int)>> shapes = {
        [](int x, int y) {  // a frame of 700 x 500 pixels
            // The frame is symmetric about its centroid, so many lines through the centroid fit
            // its border equally well.
            return (x >= 20 && x <= 720 && (y == 20 || y == 520)) ||
                   (y >= 20 && y <= 520 && (x == 20 || x == 720));
        },
        [](int x, int y) {  // a grid of 3 x 3 cells; its middle lines cross at the centroid
            return x >= 30 && x <= 630 && y >= 30 && y <= 330 &&
                   ((x - 30) % 150 == 0 || (y - 30) % 75 == 0);
        },
        [](int x, int y) {  // a thick underline
            return x >= 10 && x <= 760 && y >= 400 && y <= 402;
        },
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        auto image = blackWhiteImage(780, 560, shapes[i]);
        // Each shape gets its own picture, and the seed is its first black pixel.
        expectFitMatchesReference(*image, "shape " + std::to_string(i));
    }
}

}  // namespace
}  // namespace vorlinde
