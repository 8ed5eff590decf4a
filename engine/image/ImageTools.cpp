#include "image/ImageTools.h"

#include <vector>

#include "image/Histogram.h"
#include "image/Image.h"

namespace vorlinde {

std::unique_ptr<Image> binarize(const Image& image) {
    auto result = std::make_unique<Image>(image.getWidth(), image.getHeight());
    const int threshold = Histogram(image).getThreshold();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.getWidth()));
    for (int y = 0; y < image.getHeight(); ++y) {
        image.getGrayRow(y, row.data());
        result->setRowByThreshold(y, row.data(), threshold);
    }
    return result;
}

}  // namespace vorlinde
