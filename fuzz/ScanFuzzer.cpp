// The whole reader on arbitrary small pictures with every symbology enabled. The first
// bytes give the size (up to 320 pixels a side) and how the remaining bytes paint it:
//   0  one grey level per pixel, repeated when the bytes run out;
//   1  one bit per pixel, black or white;
//   2  vertical bars: each byte is the width of the next bar or space over the whole
//      height, so that real barcodes are a few bytes away and the parsers are reached.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "FuzzInput.h"
#include "core/Barcode1DReader.h"
#include "core/BarcodeData.h"
#include "image/Bitmap.h"
#include "image/Image.h"

namespace {

using vorlinde::Bitmap;

constexpr int MAX_SIDE = 320;
std::uint32_t grey(std::uint8_t level) {
    return (std::uint32_t{level} << 16) | (std::uint32_t{level} << 8) | level;
}

void paintGreyLevels(Bitmap& bitmap, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    std::size_t next = 0;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        for (int x = 0; x < bitmap.getWidth(); ++x) {
            bitmap.setColor(x, y, grey(bytes[next]));
            next = (next + 1) % bytes.size();
        }
    }
}

void paintBits(Bitmap& bitmap, std::span<const std::uint8_t> bytes) {
    std::size_t bit = 0;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        for (int x = 0; x < bitmap.getWidth(); ++x, ++bit) {
            const bool black = bit / 8 < bytes.size() && ((bytes[bit / 8] >> (bit % 8)) & 1);
            bitmap.setColor(x, y, black ? vorlinde::BLACK : vorlinde::WHITE);
        }
    }
}

void paintBars(Bitmap& bitmap, std::span<const std::uint8_t> bytes) {
    int x = 0;
    bool black = false;  // a quiet zone first
    for (const std::uint8_t width : bytes) {
        for (int k = 0; k < width && x < bitmap.getWidth(); ++k, ++x) {
            for (int y = 0; y < bitmap.getHeight(); ++y) {
                bitmap.setColor(x, y, black ? vorlinde::BLACK : vorlinde::WHITE);
            }
        }
        black = !black;
    }
    for (; x < bitmap.getWidth(); ++x) {
        for (int y = 0; y < bitmap.getHeight(); ++y) {
            bitmap.setColor(x, y, vorlinde::WHITE);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlinde;
    FuzzInput input(data, size);
    const int width = input.word() % (MAX_SIDE + 1);
    const int height = input.word() % (MAX_SIDE + 1);
    const int mode = input.byte() % 3;
    auto bitmap = std::make_unique<Bitmap>(width, height);
    switch (mode) {
        case 0:
            paintGreyLevels(*bitmap, input.rest());
            break;
        case 1:
            paintBits(*bitmap, input.rest());
            break;
        default:
            paintBars(*bitmap, input.rest());
            break;
    }
    const Image image(std::move(bitmap));
    Barcode1DReader reader;
    reader.setSymbologies(vorlinde::ALL_SYMBOLOGIES);
    // Whatever the picture, a result list and nothing else: no crash, no hang, no leak.
    static_cast<void>(reader.scan(image));
    return 0;
}
