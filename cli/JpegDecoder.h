#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "cli/DecodedPicture.h"
#include "cli/PixelLimit.h"

namespace vorlinde {

// Decodes a JPEG file held in memory with libjpeg, straight into the engine's bitmap, with
// libjpeg's default decoding (accurate integer DCT, smooth chroma upsampling); grey
// pictures are expanded to blue, green, red. libjpeg's messages never reach standard error.
// A file that ends before its last pixel is refused: libjpeg only warns then and fills the
// rest of the picture with grey, which must not be read as if it were the whole picture.
class JpegDecoder {
  public:
    // Nothing for the colour models left to other decoders (CMYK and YCCK among them).
    static std::optional<DecodedPicture> decode(const std::uint8_t* data, std::size_t size,
                                                const PixelLimit& limit);
};

}  // namespace vorlinde
