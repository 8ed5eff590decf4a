#include "image/ImageTools.h"

#include <array>
#include <cstdint>

#include "image/Histogram.h"
#include "image/Image.h"

namespace vorlinde {

std::unique_ptr<Image> binarize(const Image& image) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    auto result = std::make_unique<Image>(width, height);
    // The grey levels go into the result's cells first, so that the picture's colours are
    // read once; the threshold then turns each level into BLACK or WHITE in place.
    std::array<std::int64_t, 256> counts{};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = result->blackWhite.data() + result->index(0, y);
        image.getGrayRow(y, row);
        Histogram::countLevels(row, static_cast<std::size_t>(width), counts);
    }
    const int threshold = Histogram(counts).getThreshold();
    for (std::uint8_t& cell : result->blackWhite) {
        cell = cell <= threshold ? Image::BLACK_BIT : 0;
    }
    return result;
}

}  // namespace vorlinde
