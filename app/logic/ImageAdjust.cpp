#include "app/logic/ImageAdjust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorlinde {

namespace {

int red(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16) & 0xFFU);
}
int green(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 8) & 0xFFU);
}
int blue(std::uint32_t pixel) {
    return static_cast<int>(pixel & 0xFFU);
}

std::uint32_t withChannels(std::uint32_t pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (pixel & 0xFF000000U) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

}  // namespace

ImageAdjust::ImageAdjust(int brightness, int contrast, int saturation)
    : saturation_(clampPercent(saturation)), saturationFactor_(100 + saturation_) {
    brightness = clampPercent(brightness);
    contrast = clampPercent(contrast);
    toneChanges_ = brightness != 0 || contrast != 0;
    const double slope = std::tan((contrast / 100.0 + 1.0) * std::numbers::pi / 4.0);
    for (int value = 0; value < 256; ++value) {
        double tone = value;
        if (brightness != 0) {
            tone = std::clamp(tone + 255.0 * brightness / 100.0, 0.0, 255.0);
        }
        if (contrast != 0) {
            tone = 127.5 + (tone - 127.5) * slope;
        }
        tone_[value] = toByte(tone);
    }
}

std::uint32_t ImageAdjust::apply(std::uint32_t pixel) const {
    if (toneChanges_) {
        pixel = withChannels(pixel, tone_[red(pixel)], tone_[green(pixel)], tone_[blue(pixel)]);
    }
    return saturation_ == 0 ? pixel : saturate(pixel);
}

void ImageAdjust::apply(std::span<std::uint32_t> pixels) const {
    if (changesNothing()) {
        return;
    }
    for (std::uint32_t& pixel : pixels) {
        pixel = apply(pixel);
    }
}

int ImageAdjust::clampPercent(int value) {
    return std::clamp(value, -100, 100);
}

std::uint8_t ImageAdjust::toByte(double value) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0, 255.0)));
}

std::uint32_t ImageAdjust::saturate(std::uint32_t pixel) const {
    // Exact integer arithmetic in units of 1/100000: the luma weights have three decimals
    // and the factor two, so a full-screen picture needs no floating point per pixel. The
    // numbers stay within 32 bits (at most 255 * 100000 + 255000 * 200 in magnitude), where
    // the division by the unit is a cheap multiplication.
    constexpr std::uint32_t Unit = 100000;
    const std::int32_t r = red(pixel);
    const std::int32_t g = green(pixel);
    const std::int32_t b = blue(pixel);
    const std::int32_t luma = 299 * r + 587 * g + 114 * b;  // in 1/1000
    // Without branches: on a photograph or noise they are mispredicted half of the time.
    const auto channel = [&](std::int32_t value) -> std::uint8_t {
        const std::int32_t scaled =
            std::clamp(luma * 100 + (value * 1000 - luma) * saturationFactor_, 0,
                       static_cast<std::int32_t>(255 * Unit));
        const auto positive = static_cast<std::uint32_t>(scaled);
        const std::uint32_t whole = positive / Unit;
        const std::uint32_t twiceRest = 2 * (positive - whole * Unit);
        // Nearest, ties to even: twice the rest and the unit are even, so adding the odd
        // bit tips exactly the ties of odd numbers over.
        const bool up = twiceRest + (whole & 1U) > Unit;
        return static_cast<std::uint8_t>(whole + static_cast<std::uint32_t>(up));
    };
    return withChannels(pixel, channel(r), channel(g), channel(b));
}

}  // namespace vorlinde
