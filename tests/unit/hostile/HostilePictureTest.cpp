// Pictures that hold no barcode, however odd their shape or content: the reader answers
// with an empty list after both passes, never with an error, and leaves the picture as it
// was. (Time is bounded too, which the fuzz target for the whole scan watches.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Barcode1DReader.h"
#include "core/BarcodeData.h"
#include "image/Bitmap.h"
#include "image/Image.h"

namespace vorlinde {
namespace {

struct PictureCase {
    std::string name;
    std::function<std::unique_ptr<Bitmap>()> draw;
};

std::unique_ptr<Bitmap> filled(int width, int height, std::uint32_t colour) {
    auto bitmap = std::make_unique<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->setColor(x, y, colour);
        }
    }
    return bitmap;
}

// Bars of one to four pixels, as a code would have, but only one pixel high or wide.
std::unique_ptr<Bitmap> stripes(int width, int height) {
    auto bitmap = filled(width, height, WHITE);
    for (int i = 0; i < width * height; ++i) {
        if ((i / (1 + i % 4)) % 2 == 0) {
            bitmap->setColor(width == 1 ? 0 : i, width == 1 ? i : 0, BLACK);
        }
    }
    return bitmap;
}

std::unique_ptr<Bitmap> noise(int width, int height) {
    std::mt19937 random(8);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    auto bitmap = std::make_unique<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->setColor(x, y, colour(random));
        }
    }
    return bitmap;
}

// A spreadsheet's cell borders: long thin lines, many of them parallel and evenly spaced,
// which is what a barcode's bars look like to a careless finder.
std::unique_ptr<Bitmap> tableGrid(int width, int height) {
    auto bitmap = filled(width, height, WHITE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x % 24 == 4 || y % 18 == 4) {
                bitmap->setColor(x, y, BLACK);
            }
        }
    }
    return bitmap;
}

// The same lines with a gap at every crossing, so that each line is a region of its own.
std::unique_ptr<Bitmap> brokenTableGrid(int width, int height) {
    auto bitmap = filled(width, height, WHITE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool vertical = x % 24 == 4 && y % 18 > 6;
            const bool horizontal = y % 18 == 4 && x % 24 > 6;
            if (vertical || horizontal) {
                bitmap->setColor(x, y, BLACK);
            }
        }
    }
    return bitmap;
}

class HostilePictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(HostilePictureTest, ReadsNothingAndLeavesThePicture) {
    std::unique_ptr<Bitmap> bitmap = GetParam().draw();
    const Bitmap original = *bitmap;
    const Image image(std::move(bitmap));
    Barcode1DReader reader;
    reader.setSymbologies(ALL_SYMBOLOGIES);
    BarcodeDataArray results;
    ASSERT_NO_THROW(results = reader.scan(image));
    EXPECT_TRUE(results.empty()) << results.front().getText();
    for (int y = 0; y < original.getHeight(); ++y) {
        for (int x = 0; x < original.getWidth(); ++x) {
            ASSERT_EQ(image.getPixel(x, y), original.getColor(x, y)) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadPictures, HostilePictureTest,
    testing::Values(PictureCase{"Empty", [] { return std::make_unique<Bitmap>(0, 0); }},
                    PictureCase{"ZeroRows", [] { return std::make_unique<Bitmap>(300, 0); }},
                    PictureCase{"OnePixel", [] { return filled(1, 1, BLACK); }},
                    PictureCase{"OneColumn", [] { return stripes(1, 400); }},
                    PictureCase{"OneRow", [] { return stripes(400, 1); }},
                    PictureCase{"RandomNoise", [] { return noise(640, 480); }},
                    PictureCase{"AllBlackScreen", [] { return filled(1920, 1080, BLACK); }},
                    PictureCase{"AllWhiteScreen", [] { return filled(1920, 1080, WHITE); }},
                    PictureCase{"TableGrid", [] { return tableGrid(800, 600); }},
                    PictureCase{"BrokenTableGrid", [] { return brokenTableGrid(800, 600); }}),
    [](const testing::TestParamInfo<PictureCase>& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace vorlinde
