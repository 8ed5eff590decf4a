#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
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
    // The same, and whether the pixel is an edge pixel (Image::isEdgePixel), which the
    // walk learns from the neighbours it reads anyway.
    bool nextPixel(int& x, int& y, bool& edge);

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

    bool visitNeighbors(Pixel pixel);
    // Both return whether the pixel is an edge pixel.
    bool visitNeighborsOfCells(Pixel pixel);
    // The same, faster, for a pixel inside the picture whose column lies at bit shift + 1
    // of its word, shift in 0..61.
    bool visitInnerNeighbors(Pixel pixel, int shift);
    void push(Pixel pixel) {
        reserveSlots(1);
        queue[tail++] = pixel;
    }
    // Makes room for `count` more pixels behind queue[tail - 1].
    void reserveSlots(std::size_t count) {
        if (capacity < tail + count) {
            growQueue(count);
        }
    }
    void growQueue(std::size_t count);
    Pixel pop();

    Point start;
    Image* image;
    // Pixels found but not yet handed out are queue[head..tail-1]; the handed-out front is
    // dropped now and then, so the memory follows the walk's front line, not the region's
    // size. Slots from tail to capacity - 1 are room for further pixels, left unwritten
    // until a pixel goes there.
    std::unique_ptr<Pixel[]> queue;
    std::size_t capacity = 0;
    std::size_t head = 0;
    std::size_t tail = 0;
};

}  // namespace vorlinde
