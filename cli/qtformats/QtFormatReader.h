#pragma once

#include <string>

#include "cli/DecodedPicture.h"
#include "cli/PixelLimit.h"

class QIODevice;

namespace vorlinde {

// Reads a picture through Qt's image plug-ins, for the formats the reader does not decode
// itself. Pictures over the pixel limit are refused from their header, before any pixel is
// decoded; pictures whose header does not tell their size are held by Qt's allocation limit.
class QtFormatReader {
  public:
    explicit QtFormatReader(std::int64_t pixelLimit) : limit(pixelLimit) {}

    // Decodes a whole picture file held in memory.
    DecodedPicture read(const char* data, std::size_t size) const;

  private:
    DecodedPicture decode(QIODevice& device) const;

    PixelLimit limit;
};

}  // namespace vorlinde
