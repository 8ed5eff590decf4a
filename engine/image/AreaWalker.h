#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Point.h"

namespace vorlinde {

class Image;
class Polygon;

// Visits one 8-connected region of BLACK pixels breadth first from a seed pixel. Every
// neighbour it examines gets the image's visit mark whatever its colour, and a BLACK pixel
// enters the queue exactly once; the marks are shared with the vectorizer's raster scan.
class AreaWalker {
  public:
    // `start` must be a pixel (whole coordinates) inside the image. With resetMarks the
    // image's visit marks are cleared first; the walker does not mark start itself.
    AreaWalker(Image& image, const Point& start, bool resetMarks);

    // The next pixel of the region, or nothing when the region is exhausted.
    std::optional<Point> nextPoint();
    // The same as whole coordinates; false when the region is exhausted.
    bool nextPixel(int& x, int& y);

    // Number of pixels of `color` inside `polygon` that are 4-connected to `start` through
    // pixels (of any colour) inside the polygon; start itself counts when it has the colour.
    // The fill never enters column 0 or row 0, nor leaves the image; a start outside the
    // image counts nothing. Marks are kept for the polygon's bounding rectangle only.
    static int countArea(const Image& image, const Polygon& polygon, std::uint32_t color,
                         const Point& start);

  private:
    struct Pixel {
        std::int32_t x;
        std::int32_t y;
    };

    void visitNeighbors(Pixel pixel);
    void visitNeighborsOfCells(Pixel pixel);
    void push(Pixel pixel) { queue.push_back(pixel); }
    Pixel pop();

    Point start;
    Image* image;
    // Pixels found but not yet handed out are queue[head..]; the handed-out front is dropped
    // now and then, so the memory follows the walk's front line, not the region's size.
    std::vector<Pixel> queue;
    std::size_t head = 0;
};

}  // namespace vorlinde
