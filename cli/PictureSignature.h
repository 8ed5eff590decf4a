#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlinde {

// The format a picture file's first bytes announce, for the formats whose signature is
// unmistakable: PNG, JPEG, GIF, BMP and the three Netpbm formats. Named as Qt names its
// image formats ("png", "jpeg", "gif", "bmp", "pbm", "pgm", "ppm"), so that the Qt module
// can hand the name on; empty for any other format, whose content must decide.
class PictureSignature {
  public:
    static std::string format(const std::uint8_t* data, std::size_t size);
};

}  // namespace vorlinde
