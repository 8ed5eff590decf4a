#include "image/Vectorizer.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/VisionConfiguration.h"
#include "image/RegionSizes.h"

namespace vorlinde {

Vectorizer::Vectorizer()
    : minPixels(configuration().minObjectPixels), maxPixels(configuration().maxObjectPixels) {}

VectorizedImage Vectorizer::vectorize(Image& image) {
    std::vector<std::unique_ptr<ImageObject>> kept;
    image.resetVisited();
    if (std::optional<std::vector<RegionSizes::Region>> regions = RegionSizes::of(image)) {
        // The sizes are known beforehand, so only the regions kept are walked. Each walk
        // follows its own region's pixels only, so skipping the others changes no walk.
        for (const RegionSizes::Region& region : *regions) {
            if (minPixels < region.pixels && region.pixels < maxPixels && !tooShort(region)) {
                image.setVisited(region.x, region.y);
                kept.push_back(std::make_unique<ImageObject>(image, Point(region.x, region.y)));
            }
        }
    } else {
        scanX = 0;
        scanY = 0;
        while (std::unique_ptr<ImageObject> object = nextObject(image)) {
            std::int32_t pixels = object->getPixelCount();
            if (minPixels < pixels && pixels < maxPixels) {
                kept.push_back(std::move(object));
            }
        }
    }
    image.resetVisited();

    VectorizedImage result;
    result.reserve(kept.size());
    for (std::unique_ptr<ImageObject>& object : kept) {
        object->computeAxis(image);
        result.addObject(std::move(object));
    }
    return result;
}

bool Vectorizer::tooShort(const RegionSizes::Region& region) const {
    const std::int64_t width = region.right - region.left;
    const std::int64_t height = region.bottom - region.y;
    return shortestRegion > 0 &&
           width * width + height * height < std::int64_t{shortestRegion} * shortestRegion;
}

std::unique_ptr<ImageObject> Vectorizer::nextObject(Image& image) {
    // Every pixel before (scanX, scanY) in row-major order was passed by the previous call,
    // so the search resumes there. Passed pixels that are not BLACK are not marked: the
    // region walk marks its neighbours whatever their colour but only ever follows BLACK
    // ones, and the marks are cleared after the last region, so the regions come out the
    // same as from a raster scan that marks every pixel it passes.
    std::int32_t x = scanX;
    std::int32_t y = scanY;
    if (image.findUnvisitedBlack(x, y)) {
        image.setVisited(x, y);
        scanX = x;
        scanY = y;
        return std::make_unique<ImageObject>(image, Point(x, y));
    }
    scanX = 0;
    scanY = image.getHeight();
    return nullptr;
}

}  // namespace vorlinde
