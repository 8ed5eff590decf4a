#include "image/Vectorizer.h"

#include <utility>
#include <vector>

#include "core/VisionConfiguration.h"

namespace vorlinde {

Vectorizer::Vectorizer()
    : minPixels(configuration().minObjectPixels), maxPixels(configuration().maxObjectPixels) {}

VectorizedImage Vectorizer::vectorize(Image& image) {
    std::vector<std::unique_ptr<ImageObject>> kept;
    image.resetVisited();
    scanX = 0;
    scanY = 0;
    while (std::unique_ptr<ImageObject> object = nextObject(image)) {
        std::int32_t pixels = object->getPixelCount();
        if (minPixels < pixels && pixels < maxPixels) {
            kept.push_back(std::move(object));
        }
    }
    image.resetVisited();

    VectorizedImage result;
    for (std::unique_ptr<ImageObject>& object : kept) {
        object->computeAxis(image);
        result.addObject(std::move(object));
    }
    return result;
}

std::unique_ptr<ImageObject> Vectorizer::nextObject(Image& image) {
    // Every pixel left of scanX in row scanY was passed and marked by the previous call, so
    // the scan resumes there instead of at the row's start; the regions come out the same.
    const std::int32_t width = image.getWidth();
    const std::int32_t height = image.getHeight();
    for (std::int32_t y = scanY; y < height; ++y) {
        for (std::int32_t x = (y == scanY ? scanX : 0); x < width; ++x) {
            if (image.isVisited(x, y)) {
                continue;
            }
            image.setVisited(x, y);
            if (image.getPixel(x, y) == BLACK) {
                scanX = x;
                scanY = y;
                return std::make_unique<ImageObject>(image, Point(x, y));
            }
        }
    }
    scanX = 0;
    scanY = height;
    return nullptr;
}

}  // namespace vorlinde
