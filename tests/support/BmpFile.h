#pragma once

#include <string>

#include "image/Bitmap.h"

namespace vorlinde::test {

// Reads uncompressed BMP files of 1, 8 or 24 bits per pixel (what zint writes) into the
// engine's bitmap. Throws std::runtime_error for anything else.
class BmpFile {
  public:
    static Bitmap read(const std::string& path);
};

}  // namespace vorlinde::test
