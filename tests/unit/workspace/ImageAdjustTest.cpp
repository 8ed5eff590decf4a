/*
 * Checks ImageAdjust, which recolours opaque or translucent 32-bit ARGB pixels from a brightness,
 * a contrast and a saturation value, either a whole vector in place or one pixel returned. A
 * zero-for-all check over a strip of every channel value confirms it is an identity. A
 * parameterised table pins the per-pixel result, including rounding half to even and clamping to
 * 0..255. A last test fixes the order of brightness and contrast.
 */
#include "app/logic/ImageAdjust.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vorlinde {
namespace {

// Builds 256 opaque pixels with red counting up and green counting down, so each channel meets
// every value 0..255. Blue steps by 7 modulo 256: value 37 gives 259 % 256 = 3. Because 7 and 256
// share no factor, blue also visits every value exactly once.
std::vector<std::uint32_t> everyChannelValue() {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t value = 0; value < 256; ++value) {
        pixels.push_back(0xFF000000U | (value << 16) | ((255 - value) << 8) | (value * 7 % 256));
    }
    return pixels;
}

TEST(ImageAdjustTest, ZeroForAllThreeLeavesEveryPixelAsItWas) {
    const std::vector<std::uint32_t> original = everyChannelValue();
    std::vector<std::uint32_t> pixels = original;
    const ImageAdjust none(0, 0, 0);
    // The zero triple must report itself as a no-op and also leave every pixel of the strip
    // unchanged.
    EXPECT_TRUE(none.changesNothing());
    none.apply(pixels);
    EXPECT_EQ(pixels, original);
}

struct AdjustCase {
    const char* name;
    int brightness;
    int contrast;
    int saturation;
    std::uint32_t before;
    std::uint32_t after;
};

class ImageAdjustFormulaTest : public testing::TestWithParam<AdjustCase> {};

TEST_P(ImageAdjustFormulaTest, AppliesTheFormulaToOnePixel) {
    const AdjustCase& c = GetParam();
    EXPECT_EQ(ImageAdjust(c.brightness, c.contrast, c.saturation).apply(c.before), c.after)
        << std::hex << c.after;
}

// Worked case for "brighter": 10 adds 26 per channel, so 0x10 becomes 0x2A and 0x30 becomes 0x4A.
// In "alpha kept" the 0x12 alpha passes through while each zero channel becomes 0x1A.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ImageAdjustFormulaTest,
    testing::Values(
        // brightness adds 255 * b / 100, rounded half to even: 25.5 -> 26 for b = 10
        AdjustCase{"brighter", 10, 0, 0, 0xFF102030, 0xFF2A3A4A},
        AdjustCase{"darker to black", -100, 0, 0, 0xFFFFFFFF, 0xFF000000},
        AdjustCase{"brighter to white", 100, 0, 0, 0xFF000000, 0xFFFFFFFF},
        AdjustCase{"clamped", 50, 0, 0, 0xFFF00010, 0xFFFF8090},
        // contrast -100 makes every channel 127.5, which rounds to even 128
        AdjustCase{"no contrast", 0, -100, 0, 0xFF00FF40, 0xFF808080},
        // contrast 100 turns the channel into a threshold at the middle
        AdjustCase{"full contrast", 0, 100, 0, 0xFF7F8040, 0xFF00FF00},
        // contrast 50: slope tan(67.5 degrees) = 2.414...; (100 - 127.5) * 2.414 + 127.5
        AdjustCase{"more contrast", 0, 50, 0, 0xFF64A0C8, 0xFF3DCEFF},
        AdjustCase{"grey", 0, 0, -100, 0xFFFF0000, 0xFF4C4C4C},
        AdjustCase{"more vivid", 0, 0, 100, 0xFF806040, 0xFF9A5A1A},
        AdjustCase{"grey stays grey", 0, 0, 100, 0xFF777777, 0xFF777777},
        // saturation -50 halves the way to the luma: 5.5 -> 6 and 10.5 -> 10, ties to even
        AdjustCase{"less vivid halves to even", 0, 0, -50, 0xFF000A2D, 0xFF060A1C},
        // 397.9 for red, below zero for green and blue
        AdjustCase{"vivid clamps both ways", 0, 0, 100, 0xFFF01008, 0xFFFF0000},
        AdjustCase{"alpha kept", 10, 0, 0, 0x12000000, 0x121A1A1A},
        AdjustCase{"beyond the range is clamped", 500, 0, 0, 0xFF000000, 0xFFFFFFFF}),
    [](const testing::TestParamInfo<AdjustCase>& each) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "darker
        // to black" becomes "darker_to_black".
        std::string name = each.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Brightness must come first. Done the other way, (100 - 127.5) * 2.414 + 127.5 = 61.1 rounds to
// 61, and adding 51 gives 112 (0x70) instead of 184 (0xB8).
TEST(ImageAdjustTest, AppliesBrightnessThenContrast) {
    // 100 + 51 = 151, then (151 - 127.5) * tan(67.5 degrees) + 127.5 = 184.23
    EXPECT_EQ(ImageAdjust(20, 50, 0).apply(0xFF646464), 0xFFB8B8B8);
}

}  // namespace
}  // namespace vorlinde
