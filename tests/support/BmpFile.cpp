/*
 * Turns an uncompressed BMP file into a Bitmap. It reads the whole file into memory and takes the
 * header fields at their fixed offsets. It then reads each pixel as a 0xRRGGBB colour, either
 * directly or through the palette. Rows are handled whether they are stored bottom-up or top-down.
 */
#include "support/BmpFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace vorlinde::test {
namespace {

// Builds the value starting from the highest byte. For example, the bytes 36 00 00 00 give 54. A
// field that runs past the end of the data throws.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                               int size) {
    if (offset + size > bytes.size()) {
        throw std::runtime_error("BMP file is truncated");
    }
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[offset + i];
    }
    return value;
}

}  // namespace

Bitmap BmpFile::read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    // 54 bytes is the 14-byte file header plus the 40-byte info header.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        throw std::runtime_error(path + " is not a BMP file");
    }
    const std::uint32_t pixelOffset = readLittleEndian(bytes, 10, 4);
    // The palette is placed after the info header, so its size is read from the file rather than
    // assumed.
    const std::uint32_t headerSize = readLittleEndian(bytes, 14, 4);
    const auto width = static_cast<std::int32_t>(readLittleEndian(bytes, 18, 4));
    const auto storedHeight = static_cast<std::int32_t>(readLittleEndian(bytes, 22, 4));
    const std::uint32_t bitsPerPixel = readLittleEndian(bytes, 28, 2);
    const std::uint32_t compression = readLittleEndian(bytes, 30, 4);
    if (compression != 0 || (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24)) {
        throw std::runtime_error(path + ": unsupported BMP format");
    }
    // A positive height means the rows are stored bottom-up; a negative height means top-down.
    const bool bottomUp = storedHeight > 0;
    const std::int32_t height = std::abs(storedHeight);
    const std::size_t paletteOffset = 14 + headerSize;
    // Each row is padded to a multiple of 4 bytes. For example, width 10 at 24 bits gives (240 +
    // 31) / 32 * 4 = 32 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;

    Bitmap bitmap(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::size_t row = pixelOffset + rowBytes * (bottomUp ? height - 1 - y : y);
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t colour = 0;
            if (bitsPerPixel == 24) {
                // Pixels are stored as blue, green, red, so a little-endian read yields 0xRRGGBB.
                colour = readLittleEndian(bytes, row + 3 * x, 3);
            } else {
                // In 1-bit rows the leftmost pixel is the highest bit. For example, x = 10 is bit
                // 5 of byte 1.
                std::uint32_t index = bitsPerPixel == 8
                                          ? bytes.at(row + x)
                                          : (bytes.at(row + x / 8) >> (7 - x % 8)) & 1;
                // Palette entries take 4 bytes; the first 3 read as 0xRRGGBB.
                colour = readLittleEndian(bytes, paletteOffset + 4 * index, 3);
            }
            bitmap.setColor(x, y, colour);
        }
    }
    return bitmap;
}

}  // namespace vorlinde::test
