#pragma once

#include <QImage>
#include <cstdint>
#include <string>

class QIODevice;

namespace vorlinde {

// Reads one picture file, or standard input for "-", through Qt's image plugins. Pictures
// over the pixel limit are refused from their header, before any pixel is decoded.
class ImageLoader {
  public:
    struct Result {
        QImage image;       // null when the picture could not be read
        std::string error;  // why not, for example "file not found"
    };

    explicit ImageLoader(std::int64_t pixelLimit) : maxPixels(pixelLimit) {}

    Result load(const std::string& file) const;

    // The allocation limit in megabytes handed to Qt: room for the largest picture allowed
    // at the widest pixel format Qt decodes into (8 bytes per pixel for 16-bit PNGs), so
    // pictures whose header does not tell their size cannot exhaust memory either.
    int allocationLimitMegabytes() const;

  private:
    Result loadFile(const std::string& file) const;
    Result loadStandardInput() const;
    Result decode(QIODevice& device) const;

    std::int64_t maxPixels;
};

}  // namespace vorlinde
