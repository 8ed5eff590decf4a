/*
 * Tests how the Vectorizer turns a black-on-white picture into regions of connected BLACK pixels,
 * each with a fitted line, and how it keeps only those strictly between its pixel limits. Regions
 * must come out in the row-major order of their first pixels, and no visit marks may be left on
 * the image. The main checks hold the vectorizer against a reference raster scan kept here. That
 * scan restarts each search and summarises each region with RegionSummary. RegionSizes is checked
 * against walks made with AreaWalker. Leaving out regions shorter than the finder's minimum bar
 * length must not change the finder's candidates.
 */
#include "image/Vectorizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BarPicture.h"
#include "image/AreaWalker.h"
#include "image/Barcode1DFinder.h"
#include "image/RegionSizes.h"

namespace vorlinde::test {
namespace {

// A picture with no BLACK pixel gives neither objects nor lines.
TEST(VectorizerTest, AllWhitePictureHasNoRegions) {
    BarPicture picture(40, 30);
    VectorizedImage vectorized = picture.vectorize();
    EXPECT_TRUE(vectorized.getObjects().empty());
    EXPECT_TRUE(vectorized.getLines().empty());
}

TEST(VectorizerTest, TakesLimitsFromTheConfiguration) {
    Vectorizer vectorizer;
    EXPECT_EQ(vectorizer.getMinPixels(), 30);
    EXPECT_EQ(vectorizer.getMaxPixels(), 90000);
}

// Both pixel limits are strict: 31 to 89999 pixels with the defaults.
TEST(VectorizerTest, KeepsRegionsStrictlyBetweenThePixelLimits) {
    // Each case fills a rectangle, with extraPixels more in the row just below it, joined to the
    // rectangle. An extraPixels of 0 fills nothing.
    struct Case {
        const char* name;
        int width;
        int height;
        int extraPixels;
        size_t regions;
    };
    // 3 x 10 = 30 is dropped, and one more pixel makes 31, which is kept. 300 x 299 = 89700 plus
    // 299 makes 89999, which is kept; 300 x 300 = 90000 is dropped. The 302-pixel picture leaves a
    // white border around the largest case.
    const Case cases[] = {
        {"30 pixels", 3, 10, 0, 0},
        {"31 pixels", 3, 10, 1, 1},
        {"89999 pixels", 300, 299, 299, 1},
        {"90000 pixels", 300, 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarPicture picture(302, 302);
        picture.fill(1, 1, c.width, c.height);
        picture.fill(1, 1 + c.height, c.extraPixels, 1);
        VectorizedImage vectorized = picture.vectorize();
        ASSERT_EQ(vectorized.getObjects().size(), c.regions);
        if (c.regions == 1) {
            const ImageObject& object = *vectorized.getObjects().front();
            EXPECT_EQ(object.getPixelCount(), c.width * c.height + c.extraPixels);
            ASSERT_NE(object.getLine(), nullptr);
            EXPECT_GT(object.getAxisLength(), 0);
        }
    }
}

// A fully black 300 x 300 picture is one region of exactly 90000 pixels, at the upper limit, so it
// is dropped.
TEST(VectorizerTest, AllBlackPictureOfNinetyThousandPixelsHasNoRegion) {
    BarPicture picture(300, 300);
    picture.fill(0, 0, 300, 300);
    EXPECT_TRUE(picture.vectorize().getObjects().empty());
}

// The first bar ends at column 11, row 24, and the second starts at column 12, row 25. They touch
// only diagonally, yet they form one region of 2 x 20 + 2 x 20 = 80 pixels.
TEST(VectorizerTest, BarsTouchingAtOneCornerAreOneRegion) {
    BarPicture picture(40, 60);
    picture.fill(10, 5, 2, 20).fill(12, 25, 2, 20);
    VectorizedImage vectorized = picture.vectorize();
    ASSERT_EQ(vectorized.getObjects().size(), 1u);
    EXPECT_EQ(vectorized.getObjects().front()->getPixelCount(), 80);
}

// Pixels of a colour other than BLACK, even a dark one, form no region.
TEST(VectorizerTest, OnlyBlackPixelsFormRegions) {
    BarPicture picture(40, 40);
    for (int y = 5; y < 35; ++y) {
        for (int x = 10; x < 13; ++x) {
            picture.get().setPixel(x, y, 0x010101);
        }
    }
    EXPECT_TRUE(picture.vectorize().getObjects().empty());
}

// Regions come in the row-major order of their first pixels: topmost row first, then the
// leftmost column; a region further left but starting lower comes later.
TEST(VectorizerTest, OrdersRegionsByTheirFirstPixelInRowMajorOrder) {
    // Rows 10, 11 and 20 hold the first pixels. Within row 10, column 30 comes before column 60,
    // so the region at column 5 comes last despite lying furthest left.
    BarPicture picture(100, 80);
    picture.fill(60, 10, 2, 30);  // first pixel (60, 10)
    picture.fill(5, 20, 2, 30);   // (5, 20)
    picture.fill(30, 10, 2, 30);  // (30, 10)
    picture.fill(80, 11, 2, 30);  // (80, 11)
    VectorizedImage vectorized = picture.vectorize();
    const auto& objects = vectorized.getObjects();
    ASSERT_EQ(objects.size(), 4u);
    const Point expectedStarts[] = {{30, 10}, {60, 10}, {80, 11}, {5, 20}};
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->getStart(), expectedStarts[i]) << "object " << i;
    }
    // getLines holds one copy of each object's fitted line, in the same order as the objects.
    ASSERT_EQ(vectorized.getLines().size(), 4u);
    for (size_t i = 0; i < objects.size(); ++i) {
        const Line& copy = vectorized.getLines()[i];
        const Line& fitted = *objects[i]->getLine();
        EXPECT_EQ(copy.x1(), fitted.x1());
        EXPECT_EQ(copy.y1(), fitted.y1());
        EXPECT_EQ(copy.x2(), fitted.x2());
        EXPECT_EQ(copy.y2(), fitted.y2());
    }
}

// A region inside a ring starts lower than the ring, so it comes after it.
TEST(VectorizerTest, FindsRegionsInsideOtherRegions) {
    // The ring is 50 pixels square and 2 thick: its top and bottom hold 100 pixels each and its
    // sides 2 x 46 = 92 each. The inner bar starts at row 15, below the ring's first row 5.
    BarPicture picture(60, 60);
    picture.fill(5, 5, 50, 2).fill(5, 53, 50, 2).fill(5, 7, 2, 46).fill(53, 7, 2, 46);
    picture.fill(20, 15, 3, 30);
    VectorizedImage vectorized = picture.vectorize();
    ASSERT_EQ(vectorized.getObjects().size(), 2u);
    EXPECT_EQ(vectorized.getObjects()[0]->getPixelCount(), 2 * 100 + 2 * 92);
    EXPECT_EQ(vectorized.getObjects()[1]->getPixelCount(), 90);
}

// Every visit mark that vectorising sets must be cleared again.
TEST(VectorizerTest, LeavesEveryVisitMarkClear) {
    BarPicture picture(50, 50);
    picture.fill(10, 10, 3, 20).fill(30, 5, 2, 2).fill(0, 45, 50, 5);
    picture.vectorize();
    const Image& image = picture.get();
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            ASSERT_EQ(image.isVisited(x, y), 0) << x << ", " << y;
        }
    }
}

// What the later stages read of a region, to compare regions found in different ways.
struct RegionSummary {
    // Each field is filled once at construction, so the defaulted equality below compares fixed
    // values.
    Point start;
    Point center;
    Point nearest;
    int pixels;
    std::vector<Point> border;
    std::vector<double> fit;  // line and axis end points, axis length

    // The axis is computed before it is read, so getAxis and getAxisLength reflect this region.
    // This is also why the constructor takes a non-const object.
    explicit RegionSummary(ImageObject& object)
        : start(object.getStart()),
          center(object.getCenter()),
          nearest(object.getNearest()),
          pixels(object.getPixelCount()),
          border(object.getBorder()) {
        object.computeAxis();
        const ImageObject& fitted = object;
        for (const Line* line : {fitted.getLine(), fitted.getAxis()}) {
            fit.insert(fit.end(), {line->x1(), line->y1(), line->x2(), line->y2()});
        }
        fit.push_back(object.getAxisLength());
    }
    // Every field is compared exactly, the doubles included, so both scans must produce the same
    // fit down to the last bit.
    bool operator==(const RegionSummary&) const = default;
};

// Failure messages show only the start and the pixel count, to keep them short.
std::ostream& operator<<(std::ostream& out, const RegionSummary& region) {
    return out << "region at (" << region.start.x << ", " << region.start.y << ") of "
               << region.pixels << " pixels";
}

// The raster scan written out as described: every call starts again at column 0 of the row
// where the last region began, and every region is walked, kept or not. The vectorizer
// resumes where it stopped and walks only the regions it keeps; the regions must come out
// the same.
std::vector<RegionSummary> regionsByRestartingScan(Image& image) {
    std::vector<RegionSummary> regions;
    // The scan begins with the marks cleared, so it sees every pixel as new.
    image.resetVisited();
    int scanY = 0;
    while (true) {
        std::unique_ptr<ImageObject> found;
        // Each search restarts at column 0 of the row where the last region began. Pixels marked
        // before, white ones included, are passed over.
        for (int y = scanY; y < image.getHeight() && !found; ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                if (image.isVisited(x, y)) {
                    continue;
                }
                // White pixels are marked too, so the next restart does not look at them again.
                image.setVisited(x, y);
                if (image.getPixel(x, y) == BLACK) {
                    // The region is built from its first pixel before its size is known, so
                    // regions outside the limits are built as well.
                    found = std::make_unique<ImageObject>(image, Point(x, y));
                    scanY = y;
                    break;
                }
            }
        }
        if (!found) {
            break;
        }
        // These are the same strict limits as the vectorizer's defaults tested above: 31 to 89999
        // pixels.
        if (30 < found->getPixelCount() && found->getPixelCount() < 90000) {
            regions.emplace_back(*found);
        }
    }
    // The marks are cleared again, so a vectorizer run on the same image afterwards starts from a
    // clean picture.
    image.resetVisited();
    return regions;
}

// The vectorizer's objects are summarised in their own order, so a change in order fails the
// comparison.
std::vector<RegionSummary> regionsOf(VectorizedImage& vectorized) {
    std::vector<RegionSummary> regions;
    for (const auto& object : vectorized.getObjects()) {
        regions.emplace_back(*object);
    }
    return regions;
}

// Rectangles of every size (some wider than a word of 64 pixels), and speckle dense enough to join
// into large, ragged regions of every shape (diagonal links, holes, rows that cross word
// boundaries); picture widths around the 64-pixel words the rows are kept in.
TEST(VectorizerTest, FindsTheSameRegionsAsAFullRasterScan) {
    // The widths cover a single column, one less than a 64-pixel word, exactly a word, one more,
    // and widths of several words. Each seed takes the width at seed % 6.
    const int widths[] = {1, 63, 64, 65, 150, 200};
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const int width = widths[seed % std::size(widths)];
        BarPicture picture(width, 120);
        // Even seeds draw rectangles, some starting off the top or left edge. When seed % 4 == 0,
        // rectangles up to 150 wide can cross a whole word.
        if (seed % 2 == 0) {
            for (int i = pick(5, 60); i > 0; --i) {
                picture.fill(pick(-5, width - 1), pick(-5, 119), pick(1, seed % 4 == 0 ? 150 : 20),
                             pick(1, 30));
            }
        } else {
            // Odd seeds fill each pixel independently with a chance of 0.2 to 0.6, which yields
            // large ragged regions.
            std::bernoulli_distribution black(0.2 + 0.1 * (seed % 5));
            for (int y = 0; y < 120; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (black(random)) {
                        picture.fill(x, y, 1, 1);
                    }
                }
            }
        }
        // The reference runs first. Because it clears its marks at the end, the vectorizer sees
        // the same unmarked picture.
        std::vector<RegionSummary> expected = regionsByRestartingScan(picture.get());
        VectorizedImage vectorized = picture.vectorize();
        ASSERT_EQ(regionsOf(vectorized), expected) << "seed " << seed;
    }
}

// Each region's size and bounding box, against a walk of the region from its first pixel.
TEST(RegionSizesTest, SizesAndBoxesMatchAWalkOfEachRegion) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        // The widths run from 47 to 180, so the rows cross word boundaries at many offsets.
        const int width = 40 + static_cast<int>(seed) * 7;
        BarPicture picture(width, 70);
        std::bernoulli_distribution black(0.15 + 0.03 * (seed % 10));
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < width; ++x) {
                if (black(random)) {
                    picture.fill(x, y, 1, 1);
                }
            }
        }
        Image& image = picture.get();
        const std::optional<std::vector<RegionSizes::Region>> regions = RegionSizes::of(image);
        // The sizes must be available for these bit pictures for the checks to run.
        ASSERT_TRUE(regions);
        image.resetVisited();
        for (const RegionSizes::Region& region : *regions) {
            // The first pixel is marked before the walk, as the raster scan does before it starts
            // a region.
            image.setVisited(region.x, region.y);
            AreaWalker walker(image, Point(region.x, region.y), false);
            std::int64_t pixels = 0;
            int left = region.x;
            int right = region.x;
            int bottom = region.y;
            int top = region.y;
            // The walk yields each pixel of the region once, and the loop builds the pixel count
            // and the bounding box from those pixels.
            for (int x = 0, y = 0; walker.nextPixel(x, y);) {
                ++pixels;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            const auto where = "seed " + std::to_string(seed) + ", region at (" +
                               std::to_string(region.x) + ", " + std::to_string(region.y) + ")";
            ASSERT_EQ(region.pixels, pixels) << where;
            ASSERT_EQ(std::make_tuple(region.left, region.right, region.bottom),
                      std::make_tuple(left, right, bottom))
                << where;
            // The top is not compared from the region's fields; it must equal the first pixel's
            // row, since the scan meets the topmost row first.
            ASSERT_EQ(top, region.y) << where << ": the first pixel lies in the top row";
        }
        // Every black pixel was walked from some region's first pixel.
        int x = 0;
        int y = 0;
        EXPECT_FALSE(image.findUnvisitedBlack(x, y)) << "seed " << seed;
    }
}

// Regions too short to hold a bar may be left out unwalked: the finder must find the same
// candidates. Bars of lengths around the shortest bar (15 pixels), upright and lying, with
// specks of every size between them.
TEST(VectorizerTest, LeavingOutShortRegionsKeepsTheCandidates) {
    // The count of regions left out is added up over all seeds, to show that the shortened
    // vectorizer really drops some.
    std::size_t leftOut = 0;
    // The VectorizedImage is taken by value because the finder consumes its objects. An empty
    // Image is passed as the picture; each candidate is described by its corner followed by its
    // bars' start points.
    const auto candidatesOf = [](VectorizedImage vectorized) {
        std::vector<std::vector<Point>> candidates;
        for (const auto& candidate : Barcode1DFinder().find(vectorized, Image(0, 0))) {
            std::vector<Point> bars{candidate->getCorner1()};
            for (const auto& bar : candidate->getBars()) {
                bars.push_back(bar->getStart());
            }
            candidates.push_back(std::move(bars));
        }
        return candidates;
    };
    std::size_t found = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        BarPicture picture(320, 240);
        for (int code = pick(1, 3); code > 0; --code) {
            // The lengths 13 to 19 straddle the 15-pixel minimum, so some codes are just too short
            // and some just long enough.
            const int length = pick(13, 19);
            const int thickness = pick(1, 3);
            // The pitch is the thickness plus 2 to 5 pixels, leaving white space between the bars.
            const int pitch = thickness + pick(2, 5);
            const int left = pick(0, 200);
            const int top = pick(0, 180);
            // Eight bars per code give the finder's seven-bar minimum some room when one bar is
            // lost.
            for (int bar = 0; bar < 8; ++bar) {
                // Even-numbered codes stand upright, and odd-numbered ones lie across.
                if (code % 2 == 0) {
                    picture.fill(left + bar * pitch, top, thickness, length);
                } else {
                    picture.fill(left, top + bar * pitch, length, thickness);
                }
            }
        }
        for (int speck = pick(20, 60); speck > 0; --speck) {
            picture.fill(pick(0, 319), pick(0, 239), pick(1, 12), pick(1, 12));
        }
        Vectorizer shortened;
        // The threshold comes from the finder's own minimum bar length, so the two stay in step.
        shortened.leaveOutRegionsShorterThan(Barcode1DFinder().getMinBarLength());
        VectorizedImage full = picture.vectorize();
        VectorizedImage shortRegionsLeftOut = shortened.vectorize(picture.get());
        // The full vectorisation must hold at least as many objects, or this unsigned subtraction
        // wraps.
        leftOut += full.getObjects().size() - shortRegionsLeftOut.getObjects().size();
        // The size of `full` is read above, before `full` is moved into candidatesOf.
        const auto expected = candidatesOf(std::move(full));
        found += expected.size();
        ASSERT_EQ(candidatesOf(std::move(shortRegionsLeftOut)), expected) << "seed " << seed;
    }
    EXPECT_GT(found, 10u) << "the pictures must hold candidates to compare";
    // Without many short regions, the comparison above would not exercise leaving them out.
    EXPECT_GT(leftOut, 100u) << "and short regions to leave out";
}

// A picture that keeps colours rather than bits takes the raster scan itself.
TEST(VectorizerTest, PictureWithColoursFindsTheSameRegions) {
    BarPicture picture(90, 60);
    picture.fill(5, 5, 3, 40).fill(20, 10, 30, 2).fill(60, 0, 2, 2);
    // The grey pixel is neither BLACK nor white, so the picture must be kept in colours. It forms
    // no region.
    picture.get().setPixel(80, 50, 0x808080);
    std::vector<RegionSummary> expected = regionsByRestartingScan(picture.get());
    // Only the 3 x 40 = 120 and the 30 x 2 = 60 rectangles pass the 31-pixel minimum. The 2 x 2
    // block of 4 pixels does not.
    ASSERT_EQ(expected.size(), 2u);
    VectorizedImage vectorized = picture.vectorize();
    EXPECT_EQ(regionsOf(vectorized), expected);
}

}  // namespace
}  // namespace vorlinde::test
