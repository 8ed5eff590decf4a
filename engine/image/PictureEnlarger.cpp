/*
 * Enlarges a grey picture by bilinear interpolation in fixed point. samplesAlong lists, for each
 * output column and row, its two source neighbours and an 8-bit weight. enlarge blends the needed
 * source rows across into int rows, then blends two of them down for each output row, reusing them
 * while the source pair stays the same. toSource maps back with the same centre alignment.
 */
#include "image/PictureEnlarger.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/Bitmap.h"
#include "image/Image.h"

namespace vorlinde {
namespace {

// Where enlarged pixel i samples a source line of `size` pixels: the two neighbours and
// the weight of the second.
struct Sample {
    int first;
    int second;
    int weight;  // of `second`, in 1/256
};

std::vector<Sample> samplesAlong(int enlargedSize, int factor, int size) {
    std::vector<Sample> samples(static_cast<std::size_t>(enlargedSize));
    for (int i = 0; i < enlargedSize; ++i) {
        const double position =
            std::clamp((i + 0.5) / factor - 0.5, 0.0, static_cast<double>(size - 1));
        const int first = static_cast<int>(position);
        // At position size - 1 both neighbours are the last pixel.
        const int second = std::min(first + 1, size - 1);
        samples[static_cast<std::size_t>(i)] = {
            first, second, static_cast<int>(std::lround((position - first) * 256))};
    }
    return samples;
}

}  // namespace

std::unique_ptr<Image> PictureEnlarger::enlarge(const Image& image, int factor) {
    factor = std::max(factor, 1);
    const int width = image.getWidth();
    const int height = image.getHeight();
    if (width <= 0 || height <= 0) {
        return std::make_unique<Image>(std::make_unique<Bitmap>(0, 0));
    }
    const int enlargedWidth = width * factor;
    const int enlargedHeight = height * factor;
    const std::vector<Sample> columns = samplesAlong(enlargedWidth, factor, width);
    const std::vector<Sample> rows = samplesAlong(enlargedHeight, factor, height);

    // Grey levels of the source, then each source row pair blended across into a row of
    // the enlarged width, kept for the `factor` output rows that share it.
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        image.getGrayRow(y, grey.data() + static_cast<std::size_t>(y) * width);
    }
    auto across = [&](int y, std::vector<int>& out) {
        const std::uint8_t* row = grey.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < enlargedWidth; ++x) {
            const Sample& s = columns[static_cast<std::size_t>(x)];
            out[static_cast<std::size_t>(x)] =
                row[s.first] * (256 - s.weight) + row[s.second] * s.weight;
        }
    };

    auto bitmap = std::make_unique<Bitmap>(enlargedWidth, enlargedHeight);
    std::vector<int> upper(static_cast<std::size_t>(enlargedWidth));
    std::vector<int> lower(static_cast<std::size_t>(enlargedWidth));
    // The source rows now held in upper and lower; -1 means none.
    int upperRow = -1;
    int lowerRow = -1;
    for (int y = 0; y < enlargedHeight; ++y) {
        const Sample& s = rows[static_cast<std::size_t>(y)];
        if (s.first != upperRow) {
            // Moving to the next pair, the old lower row becomes the upper one. With factor 2,
            // output row 3 samples source rows 1 and 2, and row 1 is already in lower.
            if (s.first == lowerRow) {
                upper.swap(lower);
            } else {
                across(s.first, upper);
            }
            upperRow = s.first;
            // After the swap, lower holds stale data.
            lowerRow = -1;
        }
        if (s.second != lowerRow) {
            across(s.second, lower);
            lowerRow = s.second;
        }
        std::uint8_t* out = bitmap->scanLine(y);
        for (int x = 0; x < enlargedWidth; ++x) {
            const int value = upper[static_cast<std::size_t>(x)] * (256 - s.weight) +
                              lower[static_cast<std::size_t>(x)] * s.weight;
            // Weights total 256 * 256; round to the nearest level.
            const auto level = static_cast<std::uint8_t>((value + 32768) >> 16);
            // Three bytes per pixel, each with the same level.
            out[3 * x] = level;
            out[3 * x + 1] = level;
            out[3 * x + 2] = level;
        }
    }
    return std::make_unique<Image>(std::move(bitmap));
}

int PictureEnlarger::toSource(int enlarged, int factor, int sourceSize) {
    factor = std::max(factor, 1);
    // With factor 3, enlarged 4 gives 4.5 / 3 - 0.5 = 1.0, so source 1.
    const double centre = (enlarged + 0.5) / factor - 0.5;
    const int nearest = static_cast<int>(std::lround(centre));
    // The max keeps the range valid when sourceSize is 0, which gives 0.
    return std::clamp(nearest, 0, std::max(sourceSize - 1, 0));
}

}  // namespace vorlinde
