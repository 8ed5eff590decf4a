#include "image/PictureEnlarger.h"

#include <gtest/gtest.h>

#include <memory>

#include "image/Bitmap.h"
#include "image/Image.h"

namespace vorlinde::test {
namespace {

Image greyPicture(int width, int height, int (*levelAt)(int x, int y)) {
    auto bitmap = std::make_unique<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto level = static_cast<std::uint32_t>(levelAt(x, y));
            bitmap->setColor(x, y, level << 16 | level << 8 | level);
        }
    }
    return Image(std::move(bitmap));
}

TEST(PictureEnlargerTest, SizeAndFlatAreasStayAsTheyWere) {
    const Image picture = greyPicture(5, 3, [](int, int) { return 77; });
    for (int factor : {1, 2, 3}) {
        SCOPED_TRACE(factor);
        const std::unique_ptr<Image> enlarged = PictureEnlarger::enlarge(picture, factor);
        ASSERT_EQ(enlarged->getWidth(), 5 * factor);
        ASSERT_EQ(enlarged->getHeight(), 3 * factor);
        for (int y = 0; y < enlarged->getHeight(); ++y) {
            for (int x = 0; x < enlarged->getWidth(); ++x) {
                ASSERT_EQ(enlarged->getPixel(x, y), 0x4D4D4Du) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(PictureEnlarger::enlarge(Image(std::make_unique<Bitmap>(0, 0)), 3)->getWidth(), 0);
}

// Pixel centres line up: enlarged pixel X samples the source at (X + 0.5) / 3 - 0.5, so
// along a ramp of 0, 90, 180 the middle pixels of each triple keep the source levels and
// their neighbours lie a third of the way to the next; beyond the last centre the edge
// level holds.
TEST(PictureEnlargerTest, BilinearBetweenPixelCentres) {
    const Image ramp = greyPicture(3, 2, [](int x, int) { return 90 * x; });
    const std::unique_ptr<Image> enlarged = PictureEnlarger::enlarge(ramp, 3);
    const int expected[] = {0, 0, 30, 60, 90, 120, 150, 180, 180};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(enlarged->getGrayLevel(x, 0), expected[x]) << x;
        EXPECT_EQ(enlarged->getGrayLevel(x, 5), expected[x]) << x;
    }
    const Image column = greyPicture(1, 2, [](int, int y) { return 200 * y; });
    const std::unique_ptr<Image> tall = PictureEnlarger::enlarge(column, 2);
    const int down[] = {0, 50, 150, 200};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(tall->getGrayLevel(0, y), down[y]) << y;
    }
}

TEST(PictureEnlargerTest, ColoursBecomeTheirGreyLevel) {
    auto bitmap = std::make_unique<Bitmap>(1, 1);
    bitmap->setColor(0, 0, 0x30A060);
    const Image picture(std::move(bitmap));
    const std::unique_ptr<Image> enlarged = PictureEnlarger::enlarge(picture, 2);
    const auto grey = static_cast<std::uint32_t>(picture.getGrayLevel(0, 0));
    EXPECT_EQ(enlarged->getPixel(1, 1), grey << 16 | grey << 8 | grey);
}

// An enlarged pixel maps back to the source pixel that holds its centre, clamped to the
// picture.
TEST(PictureEnlargerTest, PositionsMapBackToTheSourcePixel) {
    struct Case {
        int enlarged;
        int factor;
        int size;
        int source;
    };
    const Case cases[] = {
        {0, 2, 10, 0}, {1, 2, 10, 0},  {2, 2, 10, 1},  {3, 2, 10, 1},  {19, 2, 10, 9},
        {0, 3, 10, 0}, {2, 3, 10, 0},  {3, 3, 10, 1},  {4, 3, 10, 1},  {5, 3, 10, 1},
        {6, 3, 10, 2}, {29, 3, 10, 9}, {40, 3, 10, 9}, {-4, 3, 10, 0}, {7, 1, 10, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureEnlarger::toSource(c.enlarged, c.factor, c.size), c.source)
            << c.enlarged << " at " << c.factor;
    }
}

}  // namespace
}  // namespace vorlinde::test
