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
    // and the factor two, so a full-screen picture needs no floating point per pixel.
    constexpr std::int64_t Unit = 100000;
    const int r = red(pixel);
    const int g = green(pixel);
    const int b = blue(pixel);
    const std::int64_t luma = 299 * r + 587 * g + 114 * b;  // in 1/1000
    const auto channel = [&](int value) -> std::uint8_t {
        const std::int64_t scaled = luma * 100 + (value * 1000 - luma) * saturationFactor_;
        if (scaled <= 0) {
            return 0;
        }
        if (scaled >= 255 * Unit) {
            return 255;
        }
        std::int64_t whole = scaled / Unit;
        const std::int64_t rest = scaled % Unit;
        if (2 * rest > Unit || (2 * rest == Unit && whole % 2 == 1)) {
            ++whole;
        }
        return static_cast<std::uint8_t>(whole);
    };
    return withChannels(pixel, channel(r), channel(g), channel(b));
}

}  // namespace vorlinde
