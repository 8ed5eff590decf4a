#include "image/Histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "TestPictures.h"
#include "image/Image.h"
#include "image/ImageTools.h"

namespace vorlinde {
namespace {

using testing::gray;
using testing::paintedBitmap;

// A 10-pixel-wide picture holding `pixels` pixels of grey level `level` for each pair, in
// order, row by row; the rest of the last row is filled with the last level.
std::unique_ptr<Image> grayPicture(const std::vector<std::pair<int, int>>& levelCounts) {
    std::vector<int> levels;
    for (const auto& [level, pixels] : levelCounts) {
        levels.insert(levels.end(), static_cast<std::size_t>(pixels), level);
    }
    const int width = 10;
    const int height = static_cast<int>(levels.size() + width - 1) / width;
    return std::make_unique<Image>(paintedBitmap(width, height, [&](int x, int y) {
        const auto i = static_cast<std::size_t>(y * width + x);
        return gray(i < levels.size() ? levels[i] : levels.back());
    }));
}

TEST(HistogramTest, CountsEveryPixelsGrayLevel) {
    const auto image = grayPicture({{20, 10}, {100, 80}, {180, 10}});
    const Histogram histogram(*image);
    EXPECT_EQ(histogram.getCount(20), 10);
    EXPECT_EQ(histogram.getCount(100), 80);
    EXPECT_EQ(histogram.getCount(180), 10);
    EXPECT_EQ(histogram.getCount(0), 0);
}

TEST(HistogramTest, IsodataThreshold) {
    struct Case {
        std::vector<std::pair<int, int>> levels;
        int threshold;
    };
    const std::vector<Case> cases = {
        // 128 -> 192 -> 224 -> 240 -> 248 -> 252 -> 254 -> 254, halves to even.
        {{{255, 100}}, 254},          {{{0, 100}}, 0},
        {{{0, 50}, {255, 50}}, 128},  // 127.5 rounds to 128 in one round
        {{{40, 30}, {200, 70}}, 120}, {{{20, 10}, {100, 80}, {180, 10}}, 136},  // (91.1 + 180) / 2
        {{{128, 100}}, 128},
    };
    for (const Case& c : cases) {
        const auto image = grayPicture(c.levels);
        EXPECT_EQ(Histogram(*image).getThreshold(), c.threshold) << c.levels.front().first;
    }
}

TEST(HistogramTest, ThresholdOfAnEmptyPictureIs128) {
    const Image empty(0, 0);
    EXPECT_EQ(Histogram(empty).getThreshold(), 128);
}

TEST(HistogramTest, StretchMapsTheClippedRangeOntoTheFullRange) {
    // Cut 5 pixels at each end: low 20, high 180; the factor 256 makes 180 reach 255.
    const auto image = grayPicture({{20, 10}, {100, 80}, {180, 10}});
    image->setPixel(5, 5, 0x14B464);  // red 20, green 180, blue 100: channel by channel
    Histogram(*image).stretchContrast();
    EXPECT_EQ(image->getPixel(0, 0), gray(0));
    EXPECT_EQ(image->getPixel(0, 1), gray(128));
    EXPECT_EQ(image->getPixel(9, 9), gray(255));
    EXPECT_EQ(image->getPixel(5, 5), 0x00FF80u);
    // The bitmap keeps the picture as it was, so a copy is unstretched.
    EXPECT_EQ(image->getCopy()->getPixel(0, 1), gray(100));
}

TEST(HistogramTest, StretchRoundsToNearestAndClamps) {
    // 20 pixels: 0 x5, 10, 11, 15, 30, 40, then 30 x10. Cut Round(1) = 1: low 0 (5 pixels
    // exceed it), high 30 (40 alone does not). Level j maps to Round(j * 256 / 30).
    const auto image = grayPicture({{0, 5}, {10, 1}, {11, 1}, {15, 1}, {30, 1}, {40, 1}, {30, 10}});
    Histogram(*image).stretchContrast();
    EXPECT_EQ(image->getPixel(0, 0), gray(0));
    EXPECT_EQ(image->getPixel(5, 0), gray(85));   // 85.33
    EXPECT_EQ(image->getPixel(6, 0), gray(94));   // 93.87
    EXPECT_EQ(image->getPixel(7, 0), gray(128));  // 128.0
    EXPECT_EQ(image->getPixel(8, 0), gray(255));  // 256, clamped
    EXPECT_EQ(image->getPixel(9, 0), gray(255));  // 341, clamped
}

TEST(HistogramTest, StretchLeavesSingleLevelAndEmptyPicturesUnchanged) {
    const auto image = grayPicture({{77, 100}});
    image->setPixel(0, 0, 0x4D4D4D);
    Histogram(*image).stretchContrast();
    EXPECT_EQ(image->getPixel(3, 3), gray(77));

    Image empty(0, 0);
    EXPECT_NO_THROW(Histogram(empty).stretchContrast());
}

// A reader skips its second pass when the stretch would map nothing, so "maps nothing"
// must mean the stretch leaves every pixel as it was. Cut = Round(5 % of 100) = 5 pixels.
TEST(HistogramTest, StretchMapsColoursOnlyWhenTheClippedRangeIsNotEmpty) {
    struct Case {
        std::vector<std::pair<int, int>> levels;
        bool maps;
    };
    const std::vector<Case> cases = {
        {{{20, 10}, {100, 80}, {180, 10}}, true},
        {{{77, 100}}, false},
        {{{0, 4}, {255, 96}}, false},            // dark text under the cut: low reaches 255
        {{{0, 3}, {128, 2}, {255, 95}}, false},  // exactly the cut is still clipped
        {{{0, 3}, {128, 3}, {255, 94}}, true},   // one pixel over it: low 128
        {{{0, 6}, {255, 94}}, true},             // low 0, high 255
        {{{0, 96}, {255, 4}}, false},            // white under the cut: high falls to 0
    };
    for (const Case& c : cases) {
        const auto image = grayPicture(c.levels);
        EXPECT_EQ(Histogram(*image).stretchMapsColours(), c.maps) << c.levels.front().second;
        if (!c.maps) {
            const auto before = grayPicture(c.levels);
            Histogram(*image).stretchContrast();
            for (int y = 0; y < image->getHeight(); ++y) {
                for (int x = 0; x < image->getWidth(); ++x) {
                    ASSERT_EQ(image->getPixel(x, y), before->getPixel(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(HistogramTest, StretchNeedsAWritableImage) {
    const auto image = grayPicture({{20, 50}, {200, 50}});
    const Image& readOnly = *image;
    Histogram histogram(readOnly);
    EXPECT_THROW(histogram.stretchContrast(), std::logic_error);
    EXPECT_EQ(image->getPixel(0, 0), gray(20));
}

TEST(BinarizeTest, DarkUpToTheThresholdBecomesBlack) {
    // Threshold 120 for 30 pixels at 40 and 70 at 200.
    const auto image = grayPicture({{40, 30}, {200, 70}});
    const auto result = binarize(*image);
    ASSERT_EQ(result->getWidth(), 10);
    ASSERT_EQ(result->getHeight(), 10);
    EXPECT_EQ(result->getBitmap(), nullptr);
    EXPECT_EQ(result->getPixel(0, 0), BLACK);
    EXPECT_EQ(result->getPixel(0, 5), WHITE);
    EXPECT_EQ(image->getPixel(0, 0), gray(40));  // the input is unchanged
}

TEST(BinarizeTest, WhiteExactlyAboveTheThreshold) {
    auto image = std::make_unique<Image>(
        paintedBitmap(16, 16, [](int x, int y) { return gray((x * 16 + y) % 256); }));
    const int threshold = Histogram(*image).getThreshold();
    const auto result = binarize(*image);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(result->getPixel(x, y), image->getGrayLevel(x, y) > threshold ? WHITE : BLACK)
                << x << "," << y;
        }
    }
}

// Large pictures have their grey levels computed twice instead of kept; small and large
// ones alike must be split at the threshold of their own histogram, pixel by pixel.
TEST(BinarizeTest, SmallAndLargePicturesSplitAtTheirThreshold) {
    for (const auto& [width, height, mapped] : std::vector<std::tuple<int, int, bool>>{
             {70, 30, false}, {70, 30, true}, {2049, 2049, true}}) {
        auto image = std::make_unique<Image>(paintedBitmap(width, height, [](int x, int y) {
            const auto channel = [](int v) { return static_cast<std::uint32_t>(v & 0xFF); };
            return (channel(x * 7 + y) << 16) | (channel(x + y * 3) << 8) | channel(x ^ y);
        }));
        if (mapped) {
            std::array<std::uint8_t, 256> table{};
            for (std::size_t level = 0; level < table.size(); ++level) {
                table[level] = static_cast<std::uint8_t>(std::min<std::size_t>(level * 2, 255));
            }
            image->mapChannels(table);
        }
        const int threshold = Histogram(*image).getThreshold();
        const auto result = binarize(*image);
        // Counted rather than asserted pixel by pixel, so that four million pixels stay quick.
        std::int64_t wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                wrong += result->getPixel(x, y) !=
                         (image->getGrayLevel(x, y) > threshold ? WHITE : BLACK);
            }
        }
        EXPECT_EQ(wrong, 0) << width << "x" << height << (mapped ? " mapped" : "");
    }
}

// A picture's own colours are counted once and the count shared with its copies; a copy
// whose colours were mapped, or one with colours written, counts its own.
TEST(HistogramTest, CountsOfTheBitmapsOwnColoursAreSharedAndNeverStale) {
    const auto plainCounts = [](const Image& image) {
        std::array<std::int64_t, 256> counts{};
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                ++counts[static_cast<std::size_t>(image.getGrayLevel(x, y))];
            }
        }
        return counts;
    };
    const auto countsOf = [](const Histogram& histogram) {
        std::array<std::int64_t, 256> counts{};
        for (int level = 0; level < 256; ++level) {
            counts[static_cast<std::size_t>(level)] = histogram.getCount(level);
        }
        return counts;
    };
    std::array<std::uint8_t, 256> darker{};
    for (std::size_t level = 0; level < darker.size(); ++level) {
        darker[level] = static_cast<std::uint8_t>(level / 3);
    }
    // Small pictures offer the counts binarize makes; large ones count through the image.
    for (const int side : {40, 2100}) {
        auto image = std::make_unique<Image>(
            paintedBitmap(side, side, [](int x, int y) { return gray((x * 5 + y * 3) % 256); }));
        binarize(*image);
        const auto copy = image->getCopy();
        EXPECT_EQ(countsOf(Histogram(*copy)), plainCounts(*image)) << side;
        copy->mapChannels(darker);
        EXPECT_EQ(countsOf(Histogram(*copy)), plainCounts(*copy)) << side;
        EXPECT_EQ(binarize(*copy)->getPixel(0, 0), BLACK) << side;
        image->setPixel(0, 0, 0xFFFFFF);
        EXPECT_EQ(countsOf(Histogram(*image)), plainCounts(*image)) << side;
        EXPECT_EQ(countsOf(Histogram(*image->getCopy())), plainCounts(*copy->getCopy())) << side;
    }
}

TEST(BinarizeTest, UniformPictures) {
    for (const auto& [level, expected] :
         std::vector<std::pair<int, std::uint32_t>>{{255, WHITE}, {0, BLACK}, {128, BLACK}}) {
        const auto result = binarize(*grayPicture({{level, 30}}));
        for (int y = 0; y < result->getHeight(); ++y) {
            for (int x = 0; x < result->getWidth(); ++x) {
                ASSERT_EQ(result->getPixel(x, y), expected) << level;
            }
        }
    }
}

}  // namespace
}  // namespace vorlinde
