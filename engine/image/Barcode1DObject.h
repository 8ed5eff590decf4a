#pragma once

#include <memory>
#include <vector>

#include "core/Point.h"
#include "image/ImageObject.h"

namespace vorlinde {

// The bars of one barcode candidate, in order across the code.
using BarList = std::vector<std::unique_ptr<ImageObject>>;

// A barcode candidate: a run of evenly spaced bars of one code, and the corner from which
// the reader takes the barcode's position.
class Barcode1DObject {
  public:
    // Takes over the bars; `corner1` is the first bar's pixel nearest to the image origin,
    // which for an upright code read left to right is its top-left pixel ((0, 0) without
    // bars).
    explicit Barcode1DObject(BarList bars);

    const BarList& getBars() const { return bars; }
    const Point& getCorner1() const { return corner1; }

  private:
    BarList bars;
    Point corner1;
};

}  // namespace vorlinde
