#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/EngineTypes.h"
#include "core/Point.h"
#include "image/Barcode1DObject.h"
#include "image/Image.h"
#include "image/Polygon.h"

namespace vorlinde {

// Measures a barcode candidate as the widths of its bars and of the spaces between them,
// by area rather than along scan lines: a bar is its pixel count over its axis length, a
// space is the white pixels of the quadrilateral between two neighbouring bars over the
// length of the shorter bar's fitted line.
class BarsReader {
  public:
    // The width sequence of the candidate's n bars: 2n - 1 widths in pixels, bar first and
    // bar last, in the order of the candidate's bars. Expects a black-and-white picture.
    VectorDouble readBars(const Image& image, const Barcode1DObject& candidate);

    // The number of pixels of `colour` inside `polygon` that are 4-connected to `start`
    // through pixels inside the polygon. The fill never enters column 0 or row 0. A start
    // outside the picture counts nothing.
    std::int32_t countArea(const Image& image, const Polygon& polygon, std::uint32_t colour,
                           const Point& start);

  private:
    double spaceWidth(const Image& image, const ImageObject& left, const ImageObject& right);
    // countArea without the fill where the pixels inside the polygon (within `box`, which
    // holds them and the start) are plainly all reachable from the start; nothing
    // otherwise.
    static std::optional<std::int32_t> countByRows(const Image& image, const Polygon& polygon,
                                                   std::uint32_t colour, std::int32_t startX,
                                                   std::int32_t startY, const Polygon::Rect& box);

    // Scratch space of the fill, kept between calls so that measuring allocates nothing
    // once it has grown: visit marks for the polygon's bounding box and the fill's queue.
    std::vector<std::uint8_t> marks;
    std::vector<std::pair<std::int32_t, std::int32_t>> queue;
};

}  // namespace vorlinde
