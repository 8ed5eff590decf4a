#pragma once

#include <utility>
#include <vector>

#include "core/Point.h"

namespace vorlinde {

// An ordered list of integer vertices with its bounding rectangle and an even-odd
// point-in-polygon test. For an axis-parallel rectangle a pixel on its left or top edge is
// inside and one on its right or bottom edge outside.
class Polygon {
  public:
    struct Rect {
        int left;
        int top;
        int right;
        int bottom;
        bool operator==(const Rect&) const = default;
    };

    void addPoint(int x, int y);

    int size() const { return static_cast<int>(points.size()); }
    // Vertex i (0-based).
    const Point& getPoint(int i) const { return points.at(static_cast<std::size_t>(i)); }
    int getX(int i) const;
    int getY(int i) const;

    // The bounding rectangle, inclusive; (999999, 999999, -999999, -999999) when empty.
    Rect calculateRect() const;

    bool containsPoint(int x, int y) const { return contains2(x, y); }
    // False for fewer than 3 vertices and outside the bounding rectangle; otherwise the
    // even-odd count of edges crossing the row y strictly to the right of x.
    bool contains2(int x, int y) const;

    // The columns of row y from `left` to `right` for which containsPoint holds, as spans
    // (first, last) from left to right, into `spans`. Each crossing edge of the row counts
    // for every column up to a limit of its own, so the answer changes only at those
    // limits: worked out per row rather than per pixel.
    void containedSpans(int y, int left, int right, std::vector<std::pair<int, int>>& spans) const;

  private:
    std::vector<Point> points;
    // Vertices as integers and the bounding rectangle, kept current by addPoint so that the
    // containment test, run once per pixel by flood fills, recomputes nothing.
    std::vector<int> xs;
    std::vector<int> ys;
    Rect rect{999999, 999999, -999999, -999999};
};

}  // namespace vorlinde
