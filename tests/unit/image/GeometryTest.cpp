/*
 * Checks the geometry helpers that bar finding rests on. For Line, it covers the angle range, the
 * coefficients of a·x + b·y + c = 0, rounding to thousandths of the middle and of crossings, and
 * perpendiculars built from the angle. For Polygon, it covers a half-open point test, the bounding
 * rectangle, and row spans that must agree with the per-pixel test. Fixed random seeds keep the
 * span comparison reproducible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "image/Line.h"
#include "image/Polygon.h"

namespace vorlinde {
namespace {

// Angles fall between -90 and 270 rather than atan2's -180 to 180: (-1,-1) reads 225, not -135,
// while (1,-1) stays -45. Lines along an axis read 0 or 90 whichever way they point.
TEST(LineTest, AngleAndLengthFollowTheDirection) {
    struct Case {
        double x2, y2, angle, length;
    };
    const std::vector<Case> cases = {
        {5, 0, 0, 5},
        {-5, 0, 0, 5},  // horizontal: 0 either way
        {0, 5, 90, 5},
        {0, -5, 90, 5},  // vertical: 90 either way
        {1, 1, 45, std::sqrt(2.0)},
        {-1, -1, 225, std::sqrt(2.0)},
        {1, -1, -45, std::sqrt(2.0)},
        {-1, 1, 135, std::sqrt(2.0)},
        {3, 4, std::atan2(4.0, 3.0) * 180 / M_PI, 5},
        {-3, -4, 180 + std::atan2(4.0, 3.0) * 180 / M_PI, 5},
    };
    for (const Case& c : cases) {
        const Line line(0, 0, c.x2, c.y2);
        EXPECT_NEAR(line.getAngle(), c.angle, 1e-12) << c.x2 << "," << c.y2;
        EXPECT_DOUBLE_EQ(line.getLength(), c.length) << c.x2 << "," << c.y2;
    }
}

// For (2,3)→(7,-1): a = y1 − y2 = -4, b = x1 − x2 = -5, c = 7·3 − 2·(−1) = 23. The third point
// (12,-5) lies on the extension, since -48 + 25 + 23 = 0.
TEST(LineTest, CoefficientsDescribeTheLine) {
    const Line line(2, 3, 7, -1);
    EXPECT_EQ(line.a(), -4);
    EXPECT_EQ(line.b(), -5);
    EXPECT_EQ(line.c(), 7 * 3 - 2 * -1);  // x2 y1 - x1 y2
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{2, 3}, {7, -1}, {12, -5}}) {
        EXPECT_DOUBLE_EQ(line.a() * x + line.b() * y + line.c(), 0);
    }
    EXPECT_EQ(line.x1(), 2);
    EXPECT_EQ(line.y1(), 3);
    EXPECT_EQ(line.x2(), 7);
    EXPECT_EQ(line.y2(), -1);
    EXPECT_FALSE(line.isUsed());
    EXPECT_EQ(line.getGap(), 0);
}

// A point reads as vertical (angle 90) with all-zero coefficients, and its distance to (7,8) is
// the 3-4-5 hypotenuse.
TEST(LineTest, ZeroLengthLine) {
    const Line line(4, 4, 4, 4);
    EXPECT_EQ(line.getAngle(), 90);
    EXPECT_EQ(line.getLength(), 0);
    EXPECT_EQ(line.a(), 0);
    EXPECT_EQ(line.b(), 0);
    EXPECT_EQ(line.c(), 0);
    // There is no direction to measure across; the distance is the one from the point.
    EXPECT_DOUBLE_EQ(line.distanceToPoint(Point(7, 8)), 5);
}

TEST(LineTest, EndPointsAreKeptUnrounded) {
    const Line line(Point(1.5, 2), Point(2, 3));
    const Line raw(0.12345, 0, 1, 1);
    EXPECT_EQ(raw.x1(), 0.12345);
    EXPECT_EQ(line.x1(), 1.5);
    const Line copy = raw.getCopy();
    EXPECT_EQ(copy.x1(), 0.12345);
    EXPECT_EQ(copy.getAngle(), raw.getAngle());
}

// The middle of (0,0)-(0.0001,0.0011) is (0.00005, 0.00055); rounding to thousandths gives (0,
// 0.001).
TEST(LineTest, MiddleIsRoundedToThousandths) {
    EXPECT_EQ(Line(0, 0, 3, 5).getMiddle(), Point(1.5, 2.5));
    EXPECT_EQ(Line(0, 0, 0.0001, 0.0011).getMiddle(), Point(0, 0.001));  // 0.00055 -> 0.001
    EXPECT_EQ(Line(10, 4, -2, 4).getMiddle(), Point(4, 4));
}

// Distance is measured to the infinite line: (50,7) lies far past the segment's end yet is 5 away.
// For (2,0) against y = x, the distance is |2 − 0| / √2 = √2.
TEST(LineTest, DistanceToPointIsPerpendicular) {
    const Line horizontal(0, 2, 10, 2);
    EXPECT_DOUBLE_EQ(horizontal.distanceToPoint(Point(50, 7)), 5);
    EXPECT_DOUBLE_EQ(horizontal.distanceToPoint(Point(-3, -1)), 3);
    const Line diagonal(0, 0, 1, 1);
    EXPECT_DOUBLE_EQ(diagonal.distanceToPoint(Point(2, 0)), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(diagonal.distanceToPoint(Point(-4, -4)), 0);
}

// y = x meets x + y = 10 at (5,5). The second pair is x = 0 and y = x/3, which meet at the origin
// outside both segments. y = x/3 meets x = 1 at 0.3333…, kept as 0.333.
TEST(LineTest, IntersectCrossesTheInfiniteLines) {
    const auto crossing = Line(0, 0, 1, 1).intersect(Line(10, 0, 9, 1));
    ASSERT_TRUE(crossing);
    EXPECT_EQ(*crossing, Point(5, 5));
    // Far beyond both segments; rounded to 1/1000.
    const auto far = Line(0, 0, 0, 1).intersect(Line(1, 1.0 / 3, 2, 2.0 / 3));
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, Point(0, 0));
    const auto third = Line(0, 0, 3, 1).intersect(Line(1, 0, 1, 5));
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, Point(1, 0.333));
}

// Parallel, collinear and opposite-direction lines, and a zero-length line on either side, all
// give no point.
TEST(LineTest, ParallelAndZeroLengthLinesDoNotIntersect) {
    EXPECT_FALSE(Line(0, 0, 10, 0).intersect(Line(0, 5, 10, 5)));
    EXPECT_FALSE(Line(0, 0, 10, 0).intersect(Line(20, 0, 30, 0)));  // the same line
    EXPECT_FALSE(Line(0, 0, 1, 2).intersect(Line(5, 5, 3, 1)));     // opposite direction
    EXPECT_FALSE(Line(3, 3, 3, 3).intersect(Line(0, 0, 10, 7)));
    EXPECT_FALSE(Line(0, 0, 10, 7).intersect(Line(3, 3, 3, 3)));
}

// The end is from + length·(cos, sin) of the angle plus 90°, truncated toward zero. Because screen
// y grows downward, adding 90° turns clockwise as seen. For angle 0: (2,3) + (0,500) = (2,503).
// For angle 45: 500·cos135° ≈ -353.6, which truncates to -353.
TEST(LineTest, PerpendicularAtTurnsClockwiseOnTheScreen) {
    struct Case {
        Line line;
        Point from;
        double endX, endY;
    };
    const std::vector<Case> cases = {
        {Line(0, 0, 10, 0), Point(2, 3), 2, 503},          // angle 0: straight down
        {Line(0, 0, 0, 10), Point(2, 3), -498, 3},         // angle 90: to the left
        {Line(0, 0, 1, 1), Point(0, 0), -353, 353},        // 135 degrees; truncated toward zero
        {Line(0, 0, -1, 1), Point(0.5, 0.5), -353, -353},  // 225 degrees
        {Line(0, 0, 1, -1), Point(0, 0), 353, 353},        // -45 + 90 = 45 degrees
        {Line(0, 0, -1, -1), Point(0, 0), 353, -353},      // 225 + 90 = 315 degrees
    };
    for (const Case& c : cases) {
        const Line p = c.line.getPerpendicularAt(c.from, 500);
        EXPECT_EQ(p.x1(), c.from.x);
        EXPECT_EQ(p.y1(), c.from.y);
        EXPECT_EQ(p.x2(), c.endX) << c.line.getAngle();
        EXPECT_EQ(p.y2(), c.endY) << c.line.getAngle();
    }
}

// With no length given, the perpendicular is about 500 long and starts at the rounded middle.
// Given 20, the horizontal (0,0)-(10,0) yields (5,0)→(5,20).
TEST(LineTest, PerpendicularStartsAtTheRoundedMiddle) {
    const Line line(0, 0, 0.0001, 20);
    const Line p = line.getPerpendicular();
    EXPECT_EQ(p.x1(), 0);  // the middle 0.00005 rounds to 0
    EXPECT_EQ(p.y1(), 10);
    EXPECT_NEAR(p.getLength(), 500, 1);
    EXPECT_NEAR(std::fabs(p.getAngle() - line.getAngle()), 90, 0.2);
    const Line custom = Line(0, 0, 10, 0).getPerpendicular(20);
    EXPECT_EQ(custom.x2(), 5);
    EXPECT_EQ(custom.y2(), 20);
}

// The test is half-open: the left (x=0) and top (y=0) edges are inside, the right and bottom edges
// outside. Two polygons sharing an edge therefore do not both claim its pixels.
TEST(PolygonTest, SquareCountsLeftAndTopEdgesAsInside) {
    Polygon square;
    square.addPoint(0, 0);
    square.addPoint(10, 0);
    square.addPoint(10, 10);
    square.addPoint(0, 10);
    struct Case {
        int x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {0, 5, true},   {5, 0, true},   {0, 0, true},   {5, 5, true},
        {9, 9, true},   {10, 5, false}, {5, 10, false}, {10, 10, false},
        {11, 5, false}, {-1, 5, false}, {5, -1, false}, {9, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_EQ(square.calculateRect(), (Polygon::Rect{0, 0, 10, 10}));
}

// Every row holds six columns, shifting right one column per two rows along the 4-in-8 slant. Row
// 8 is empty because it is the bottom edge, which is excluded.
TEST(PolygonTest, SlantedEdgesCountCrossingsStrictlyToTheRight) {
    // A parallelogram leaning right, as between two slanted bars.
    Polygon shape;
    shape.addPoint(0, 0);
    shape.addPoint(4, 8);
    shape.addPoint(10, 8);
    shape.addPoint(6, 0);
    std::string rows;
    for (int y = 0; y <= 8; ++y) {
        for (int x = 0; x <= 10; ++x) {
            rows += shape.containsPoint(x, y) ? '#' : '.';
        }
        rows += '\n';
    }
    EXPECT_EQ(rows,
              "######.....\n"
              ".######....\n"
              ".######....\n"
              "..######...\n"
              "..######...\n"
              "...######..\n"
              "...######..\n"
              "....######.\n"
              "...........\n");
}

// With no vertices, the rectangle keeps its ±999999 start values. Fewer than three vertices
// contain no point, not even a vertex, yet the rectangle still spans the points given.
TEST(PolygonTest, FewerThanThreeVerticesContainNothing) {
    Polygon empty;
    EXPECT_EQ(empty.calculateRect(), (Polygon::Rect{999999, 999999, -999999, -999999}));
    EXPECT_FALSE(empty.containsPoint(0, 0));
    Polygon segment;
    segment.addPoint(0, 0);
    segment.addPoint(10, 10);
    EXPECT_FALSE(segment.containsPoint(0, 0));
    EXPECT_FALSE(segment.containsPoint(5, 5));
    EXPECT_EQ(segment.calculateRect(), (Polygon::Rect{0, 0, 10, 10}));
    EXPECT_EQ(segment.size(), 2);
    EXPECT_EQ(segment.getX(1), 10);
    EXPECT_EQ(segment.getPoint(1), Point(10, 10));
}

// Edge arithmetic near ±2e9 would overflow 32-bit ints. The edge from (-2e9,10) to (0,0) crosses y
// = 1 at -2e9/10 = -2e8, so -5 is inside and -3e8 outside.
TEST(PolygonTest, FarVerticesNeitherOverflowNorBreakTheTest) {
    Polygon wide;
    wide.addPoint(0, 0);
    wide.addPoint(2000000000, 0);
    wide.addPoint(2000000000, 10);
    wide.addPoint(-2000000000, 10);
    EXPECT_TRUE(wide.containsPoint(5, 5));
    EXPECT_TRUE(wide.containsPoint(-5, 5));
    EXPECT_TRUE(wide.containsPoint(-5, 1));  // the slanted left edge crosses row 1 at -2e8
    EXPECT_FALSE(wide.containsPoint(-300000000, 1));
}

// Row spans are worked out from the crossing edges; they must hold exactly the columns
// the per-pixel test accepts, for convex, thin, self-crossing and far-reaching polygons.
TEST(PolygonTest, ContainedSpansHoldExactlyTheContainedColumns) {
    // Every fourth trial reaches to 2000, so edges cross the window from far outside. Vertex
    // counts run from 3 to 6 and the window's ends move per trial. spans is reused across rows, so
    // equality requires containedSpans to replace its contents, giving inclusive (first, last)
    // pairs of adjacent contained columns.
    std::mt19937 random(23);
    for (int trial = 0; trial < 400; ++trial) {
        const int reach = trial % 4 == 0 ? 2000 : 40;
        std::uniform_int_distribution<int> coordinate(-reach / 4, reach);
        Polygon polygon;
        for (int i = 3 + trial % 4; i > 0; --i) {
            polygon.addPoint(coordinate(random), coordinate(random));
        }
        std::vector<std::pair<int, int>> spans;
        for (int y = -5; y <= 45; ++y) {
            const int left = -3 + trial % 7;
            const int right = 50 - trial % 5;
            polygon.containedSpans(y, left, right, spans);
            std::vector<std::pair<int, int>> expected;
            for (int x = left; x <= right; ++x) {
                if (!polygon.containsPoint(x, y)) {
                    continue;
                }
                if (!expected.empty() && expected.back().second == x - 1) {
                    expected.back().second = x;
                } else {
                    expected.emplace_back(x, x);
                }
            }
            ASSERT_EQ(spans, expected) << "trial " << trial << ", row " << y;
        }
    }
}

}  // namespace
}  // namespace vorlinde
