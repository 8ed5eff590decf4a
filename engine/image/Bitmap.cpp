/*
 * Holds a 24-bit picture either in its own packed byte vector or in rows adopted from elsewhere,
 * kept alive by a shared keeper. Every pixel access goes through scanLine, which adds y times
 * stride to the row-0 pointer, so both kinds are read alike. Copies always own packed rows and
 * fill them through draw.
 */
#include "image/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace vorlinde {

// Members initialise in declaration order, so stride uses the clamped width and the vector uses
// stride: width 5, height 4 gives stride 15 and 60 zero bytes.
Bitmap::Bitmap(int bitmapWidth, int bitmapHeight)
    : width(std::max(bitmapWidth, 0)),
      height(std::max(bitmapHeight, 0)),
      stride(static_cast<std::size_t>(width) * 3),
      bytes(stride * static_cast<std::size_t>(height), 0),
      rows(bytes.data()) {}

Bitmap::Bitmap(int bitmapWidth, int bitmapHeight, std::size_t rowStride, std::uint8_t* firstRow,
               std::shared_ptr<void> rowKeeper)
    : width(std::max(bitmapWidth, 0)),
      height(std::max(bitmapHeight, 0)),
      stride(rowStride),
      keeper(std::move(rowKeeper)),
      rows(firstRow) {
    // A null row pointer is accepted only when the picture has no pixels.
    if (stride < static_cast<std::size_t>(width) * 3 || (height > 0 && width > 0 && !rows)) {
        throw std::invalid_argument("Bitmap: rows shorter than the picture's width");
    }
}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.width, other.height) {
    draw(other);
}

std::uint32_t Bitmap::getColor(int x, int y) const {
    // Bytes 0x10, 0x20, 0x30 (blue, green, red) read back as 0x302010.
    const std::uint8_t* pixel = scanLine(y) + static_cast<std::size_t>(x) * 3;
    return (static_cast<std::uint32_t>(pixel[2]) << 16) |
           (static_cast<std::uint32_t>(pixel[1]) << 8) | pixel[0];
}

void Bitmap::setColor(int x, int y, std::uint32_t color) {
    std::uint8_t* pixel = scanLine(y) + static_cast<std::size_t>(x) * 3;
    pixel[0] = static_cast<std::uint8_t>(color & 0xFF);
    pixel[1] = static_cast<std::uint8_t>((color >> 8) & 0xFF);
    pixel[2] = static_cast<std::uint8_t>((color >> 16) & 0xFF);
}

std::unique_ptr<Bitmap> Bitmap::getCopy() const {
    return std::make_unique<Bitmap>(*this);
}

void Bitmap::draw(const Bitmap& source) {
    const int rowCount = std::min(height, source.height);
    // Clipped to both pictures, e.g. a 10x5 source onto a 4x8 bitmap copies 5 rows of 12 bytes;
    // any stride padding past 3 * width is left alone.
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, source.width)) * 3;
    for (int y = 0; y < rowCount; ++y) {
        std::memcpy(scanLine(y), source.scanLine(y), rowBytes);
    }
}

}  // namespace vorlinde
