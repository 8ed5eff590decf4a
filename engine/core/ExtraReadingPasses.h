#pragma once

#include <cstdint>

#include "core/BarcodeData.h"

namespace vorlinde {

class Image;

// Further reading passes for pictures in which the reader's own two passes find nothing:
// symbols drawn at 1.2 to 2 pixels per module after non-integer scaling, blurred by JPEG
// compression or turned by a few degrees. The reader runs them only after both of its
// passes came back empty, so they never change a result those passes give.
//
// Two passes, the second only when the first finds nothing:
// - the picture enlarged with bilinear interpolation, read by a reader of its own that runs
//   only the two ordinary passes, with the positions mapped back to the caller's picture.
//   Its cost is bounded by the picture's size: small pictures (selections) are enlarged
//   three times and read with both passes, larger ones (screens) twice and read with one
//   pass, and pictures whose enlargement would be too big for memory are skipped;
// - scan lines across the rows and the columns, measured with sub-pixel edges
//   (ScanLineReader) and decoded by the same parsers; a text counts only when it reads
//   the same on several lines, so that no single unlucky line reads a wrong text.
class ExtraReadingPasses {
  public:
    explicit ExtraReadingPasses(std::int32_t symbologySet) : symbologies(symbologySet) {}

    // Every barcode found by the extra passes, positions in pixel coordinates of `image`;
    // empty when they find nothing. The image is not changed.
    BarcodeDataArray scan(const Image& image) const;

    // Pictures of up to this many pixels are enlarged three times and read with both passes.
    static constexpr std::int64_t SMALL_PICTURE_PIXELS = 640 * 480;
    // No enlarged picture has more pixels than this.
    static constexpr std::int64_t MAX_ENLARGED_PIXELS = 2560LL * 1600 * 4;

    // Scan lines run this many pixels apart at most, and a text must read on this many of
    // them.
    static constexpr int MAX_LINE_STEP = 3;
    static constexpr int MIN_LINES_AGREEING = 2;

    // The two passes, each on its own.
    BarcodeDataArray scanEnlarged(const Image& image) const;
    BarcodeDataArray scanLines(const Image& image) const;

  private:
    std::int32_t symbologies;
};

}  // namespace vorlinde
