#include "image/ImageTools.h"

#include <array>
#include <cstdint>
#include <vector>

#include "image/Histogram.h"
#include "image/Image.h"

namespace vorlinde {

namespace {

// Up to this many pixels the grey levels are kept between the count and the threshold, a
// byte per pixel; larger pictures have them computed twice instead, since beside the
// colours they would be the largest block of memory a scan holds.
constexpr std::int64_t KEPT_LEVELS_MAX_PIXELS = std::int64_t{4} << 20;

}  // namespace

std::unique_ptr<Image> binarize(const Image& image) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const auto rowLength = static_cast<std::size_t>(width);
    // A grey picture reads faster a channel at a time than through kept levels.
    const bool keepLevels =
        std::int64_t{width} * height <= KEPT_LEVELS_MAX_PIXELS && !image.showsGreyBitmap();
    std::vector<std::uint8_t> levels(keepLevels ? rowLength * static_cast<std::size_t>(height)
                                                : rowLength);
    const auto rowOf = [&](int y) {
        return keepLevels ? levels.data() + rowLength * static_cast<std::size_t>(y) : levels.data();
    };
    std::array<std::int64_t, 256> counts{};
    if (keepLevels) {
        for (int y = 0; y < height; ++y) {
            image.getGrayRow(y, rowOf(y));
            Histogram::countLevels(rowOf(y), rowLength, counts);
        }
        image.offerGrayLevelCounts(counts);
    } else {
        // A picture's own colours are counted once for all its passes, and a stretched grey
        // picture's follow from them.
        counts = image.countGrayLevels();
    }
    const int threshold = Histogram(counts).getThreshold();
    auto result = std::make_unique<Image>(width, height);
    if (keepLevels) {
        for (int y = 0; y < height; ++y) {
            result->setRowByThreshold(y, rowOf(y), threshold);
        }
        return result;
    }
    // Without the levels the colours are read again, straight into bits.
    std::vector<std::uint64_t> words((rowLength + 63) / 64);
    for (int y = 0; y < height; ++y) {
        image.getDarkRow(y, threshold, words.data());
        result->setRowBits(y, words.data());
    }
    return result;
}

}  // namespace vorlinde
