#pragma once

#include <cstdint>
#include <memory>

#include "image/Image.h"
#include "image/ImageObject.h"
#include "image/RegionSizes.h"
#include "image/VectorizedImage.h"

namespace vorlinde {

// Cuts a black-and-white picture into its connected black regions of plausible size and
// fits each with its line and axis.
class Vectorizer {
  public:
    // Takes the size limits from the engine configuration.
    Vectorizer();

    // The regions of more than `minPixels` and fewer than `maxPixels` pixels, fitted, in
    // the order of their first pixels in row-major order. Only BLACK pixels form regions.
    // Uses the picture's visit marks and leaves them all clear.
    VectorizedImage vectorize(Image& image);

    // Leaves out, unwalked and unfitted, every region whose bounding box has a diagonal
    // shorter than `length`: its fitted axis joins two of its pixels (or one and its
    // centroid), so it could be no longer. The reader's finder drops regions shorter than
    // its shortest bar unseen (unless debugging), so the reader need not fit them; most
    // letters of a screen are such regions. 0 (the default) leaves out nothing. Applies to
    // binarised pictures (kept as bits); others are walked in full.
    void leaveOutRegionsShorterThan(std::int32_t length) { shortestRegion = length; }

    std::int32_t getMinPixels() const { return minPixels; }
    std::int32_t getMaxPixels() const { return maxPixels; }

  private:
    // Whether the region's bounding box is too small for its axis to reach shortestRegion.
    bool tooShort(const RegionSizes::Region& region) const;
    // The next region in raster order, or nothing when the picture is exhausted.
    std::unique_ptr<ImageObject> nextObject(Image& image);

    std::int32_t minPixels;
    std::int32_t maxPixels;
    std::int32_t shortestRegion = 0;
    std::int32_t scanX = 0;
    std::int32_t scanY = 0;
};

}  // namespace vorlinde
