#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/DecodedPicture.h"
#include "cli/PixelLimit.h"

namespace vorlinde {

// Decodes a PNG file held in memory with libpng, straight into the engine's bitmap: every
// colour type and depth becomes 8-bit blue, green, red, transparent pixels shown over white.
// No gamma correction is applied, so the pixels are the file's own values. libpng's errors
// and warnings never reach standard error; an error becomes the picture's reason.
class PngDecoder {
  public:
    static DecodedPicture decode(const std::uint8_t* data, std::size_t size,
                                 const PixelLimit& limit);
};

}  // namespace vorlinde
