#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "image/Bitmap.h"
#include "image/Image.h"

namespace vorlinde::testing {

// A bitmap whose pixel (x, y) has the colour color(x, y) (0x00RRGGBB).
inline std::unique_ptr<Bitmap> paintedBitmap(int width, int height,
                                             const std::function<std::uint32_t(int, int)>& color) {
    auto bitmap = std::make_unique<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->setColor(x, y, color(x, y));
        }
    }
    return bitmap;
}

inline std::uint32_t gray(int level) {
    const auto l = static_cast<std::uint32_t>(level);
    return (l << 16) | (l << 8) | l;
}

// A blank (WHITE) image with BLACK wherever `black(x, y)` holds.
inline std::unique_ptr<Image> blackWhiteImage(int width, int height,
                                              const std::function<bool(int, int)>& black) {
    auto image = std::make_unique<Image>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (black(x, y)) {
                image->setPixel(x, y, BLACK);
            }
        }
    }
    return image;
}

}  // namespace vorlinde::testing
