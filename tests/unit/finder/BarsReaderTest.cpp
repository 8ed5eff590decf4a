#include "image/BarsReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "BarPicture.h"
#include "image/Polygon.h"

namespace vorlinde::test {
namespace {

VectorDouble widthsOf(BarPicture& picture) {
    VectorizedImage vectorized = picture.vectorize();
    Barcode1DObject candidate = candidateOfAll(vectorized);
    return BarsReader().readBars(picture.get(), candidate);
}

TEST(BarsReaderTest, SequenceHasTwoElementsPerBarLessOne) {
    struct Case {
        int bars;
        size_t elements;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{7, 13}}) {
        BarPicture picture(100, 60);
        picture.uprightBars(c.bars, 10, 10, 2, 40, 7);
        EXPECT_EQ(widthsOf(picture).size(), c.elements) << c.bars << " bars";
    }
}

// A bar's width is its pixel count over its axis length: the 3 x 20 rectangle's axis runs
// from (10, 20) to (12, 39).
TEST(BarsReaderTest, BarWidthIsPixelCountOverAxisLength) {
    BarPicture picture(40, 60);
    picture.fill(10, 20, 3, 20);
    VectorDouble widths = widthsOf(picture);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_DOUBLE_EQ(widths[0], 60 / std::sqrt(4.0 + 19.0 * 19.0));
}

// Between two upright bars with clean white columns the space is close to the number of
// those columns; bars and spaces alternate in the candidate's order.
TEST(BarsReaderTest, CleanSpacesMeasureTheirWhiteColumns) {
    BarPicture picture(100, 60);
    picture.fill(10, 10, 2, 40).fill(17, 10, 3, 40).fill(22, 10, 1, 40).fill(31, 10, 4, 40);
    VectorDouble widths = widthsOf(picture);
    ASSERT_EQ(widths.size(), 7u);
    const double expectedSpaces[] = {5, 2, 8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(widths[2 * i + 1], expectedSpaces[i], 0.6) << "space " << i;
    }
    EXPECT_LT(widths[0], widths[2]);
    EXPECT_LT(widths[4], widths[0]);
    EXPECT_LT(widths[2], widths[6]);
}

// The quadrilateral stands on the shorter bar, and its white pixels are divided by that
// bar's length; a longer neighbour does not widen the space.
TEST(BarsReaderTest, SpaceUsesTheShorterBar) {
    BarPicture even(100, 120);
    even.fill(10, 10, 2, 40).fill(17, 10, 2, 40);
    BarPicture uneven(100, 120);
    uneven.fill(10, 10, 2, 40).fill(17, 0, 2, 100);
    BarPicture swapped(100, 120);
    swapped.fill(10, 0, 2, 100).fill(17, 10, 2, 40);
    const double evenSpace = widthsOf(even)[1];
    EXPECT_NEAR(widthsOf(uneven)[1], evenSpace, 0.3);
    EXPECT_NEAR(widthsOf(swapped)[1], evenSpace, 0.3);
}

// Black specks inside a gap are crossed by the fill but not counted.
TEST(BarsReaderTest, SpecksNarrowTheSpace) {
    BarPicture clean(100, 60);
    clean.fill(10, 10, 2, 40).fill(20, 10, 2, 40);
    BarPicture specked(100, 60);
    specked.fill(10, 10, 2, 40).fill(20, 10, 2, 40).fill(15, 30, 2, 2);
    VectorDouble cleanWidths = widthsOf(clean);
    VectorizedImage vectorized = specked.vectorize();
    Barcode1DObject candidate = candidateOfAll(vectorized);
    ASSERT_EQ(candidate.getBars().size(), 2u) << "the speck is too small to be a region";
    VectorDouble speckedWidths = BarsReader().readBars(specked.get(), candidate);
    const Line* shorter = candidate.getBars()[0]->getLine();
    if (candidate.getBars()[1]->getLine()->getLength() < shorter->getLength()) {
        shorter = candidate.getBars()[1]->getLine();
    }
    EXPECT_NEAR(cleanWidths[1] - speckedWidths[1], 4 / shorter->getLength(), 1e-9);
}

class CountAreaTest : public ::testing::Test {
  protected:
    CountAreaTest() : picture(20, 20) {
        square.addPoint(0, 0);
        square.addPoint(10, 0);
        square.addPoint(10, 10);
        square.addPoint(0, 10);
    }

    int count(const Point& start, std::uint32_t colour = WHITE) {
        return reader.countArea(picture.get(), square, colour, start);
    }

    BarPicture picture;
    Polygon square;
    BarsReader reader;
};

// The square holds the columns and rows 0..9; the fill never enters column 0 or row 0.
TEST_F(CountAreaTest, CountsPixelsOfTheColourInsideThePolygon) {
    EXPECT_EQ(count(Point(5, 5)), 81);
    picture.fill(3, 3, 2, 2);
    EXPECT_EQ(count(Point(5, 5)), 77);
    EXPECT_EQ(count(Point(5, 5), BLACK), 4);
}

// Only steps to the left stop short of column 0: a start there spreads up and down it
// (rows 1..9) as well as to the right.
TEST_F(CountAreaTest, StartInColumnZeroSpreadsAlongIt) {
    EXPECT_EQ(count(Point(0, 5)), 81 + 9);
}

// The fill spreads through pixels of every colour inside the polygon, not only through
// the counted colour.
TEST_F(CountAreaTest, SpreadsThroughOtherColours) {
    picture.fill(5, 1, 1, 9);
    EXPECT_EQ(count(Point(2, 5)), 72);
}

TEST_F(CountAreaTest, StartOutsideThePictureCountsNothing) {
    Polygon outside;
    outside.addPoint(-10, -10);
    outside.addPoint(5, -10);
    outside.addPoint(5, 5);
    outside.addPoint(-10, 5);
    EXPECT_EQ(reader.countArea(picture.get(), outside, WHITE, Point(-3, -3)), 0);
}

TEST_F(CountAreaTest, GivesTheSameCountsWhenReused) {
    EXPECT_EQ(count(Point(5, 5)), 81);
    Polygon big;
    big.addPoint(1, 1);
    big.addPoint(19, 1);
    big.addPoint(19, 19);
    big.addPoint(1, 19);
    EXPECT_EQ(reader.countArea(picture.get(), big, WHITE, Point(10, 10)), 18 * 18);
    EXPECT_EQ(count(Point(5, 5)), 81);
}

// The fill as described, with marks for the whole picture and a queue of every pixel
// taken in.
int countAreaWithPictureMarks(const Image& image, const Polygon& polygon, std::uint32_t colour,
                              const Point& start) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    std::vector<bool> marks(static_cast<size_t>(width) * height, false);
    std::deque<std::pair<int, int>> queue;
    int x = static_cast<int>(start.x);
    int y = static_cast<int>(start.y);
    int count = image.getPixel(x, y) == colour ? 1 : 0;
    marks[static_cast<size_t>(y) * width + x] = true;
    while (true) {
        std::pair<int, int> neighbours[4];
        int n = 0;
        if (x > 1) {
            neighbours[n++] = {x - 1, y};
        }
        if (x < width - 1) {
            neighbours[n++] = {x + 1, y};
        }
        if (y > 1) {
            neighbours[n++] = {x, y - 1};
        }
        if (y < height - 1) {
            neighbours[n++] = {x, y + 1};
        }
        for (int i = 0; i < n; ++i) {
            auto [nx, ny] = neighbours[i];
            if (!marks[static_cast<size_t>(ny) * width + nx] && polygon.containsPoint(nx, ny)) {
                count += image.getPixel(nx, ny) == colour ? 1 : 0;
                queue.emplace_back(nx, ny);
            }
            marks[static_cast<size_t>(ny) * width + nx] = true;
        }
        if (queue.empty()) {
            return count;
        }
        std::tie(x, y) = queue.front();
        queue.pop_front();
    }
}

TEST(CountAreaEquivalenceTest, BoxMarksCountLikePictureMarks) {
    BarsReader reader;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        BarPicture picture(60, 50);
        for (int i = pick(0, 25); i > 0; --i) {
            picture.fill(pick(0, 59), pick(0, 49), pick(1, 8), pick(1, 8));
        }
        Polygon polygon;
        for (int i = pick(3, 5); i > 0; --i) {
            polygon.addPoint(pick(-10, 70), pick(-10, 60));
        }
        const Point start(pick(0, 59), pick(0, 49));
        for (std::uint32_t colour : {WHITE, BLACK}) {
            ASSERT_EQ(reader.countArea(picture.get(), polygon, colour, start),
                      countAreaWithPictureMarks(picture.get(), polygon, colour, start))
                << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace vorlinde::test
