#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vorlinde {

// Brightness, contrast and saturation of the adjust-image tool, each a percentage from
// -100 to 100 (values beyond are clamped), applied in that order to 0xAARRGGBB pixels:
//   brightness  v + 255 * b / 100                       (-100 black, 100 white)
//   contrast    127.5 + (v - 127.5) * tan((c / 100 + 1) * 45 degrees)
//                                                       (-100 grey, 100 a threshold)
//   saturation  Y + (v - Y) * (1 + s / 100), Y = 0.299 R + 0.587 G + 0.114 B
//                                                       (-100 grey, 100 twice as vivid)
// Each channel is rounded to the nearest integer, ties to even, and clamped to 0..255 (the
// saturation step computes exactly, in integers); the alpha byte is kept. A value of 0 skips its
// step, so 0, 0, 0 changes no pixel at all.
class ImageAdjust {
  public:
    ImageAdjust(int brightness, int contrast, int saturation);

    bool changesNothing() const { return !toneChanges_ && saturation_ == 0; }

    std::uint32_t apply(std::uint32_t pixel) const;
    void apply(std::span<std::uint32_t> pixels) const;

  private:
    static int clampPercent(int value);
    static std::uint8_t toByte(double value);
    std::uint32_t saturate(std::uint32_t pixel) const;

    std::array<std::uint8_t, 256> tone_{};  // brightness and contrast of one channel
    bool toneChanges_ = false;
    int saturation_ = 0;
    std::int32_t saturationFactor_ = 100;  // 1 + s / 100, in hundredths
};

}  // namespace vorlinde
