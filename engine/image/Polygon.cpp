#include "image/Polygon.h"

#include <algorithm>

#include "core/BoxedDouble.h"

namespace vorlinde {

void Polygon::addPoint(int x, int y) {
    points.emplace_back(x, y);
    const int vertexX = roundToInt(points.back().x);
    const int vertexY = roundToInt(points.back().y);
    xs.push_back(vertexX);
    ys.push_back(vertexY);
    // Same comparisons as a walk over all vertices: lower when not greater, raise when not
    // smaller.
    if (vertexX <= rect.left) {
        rect.left = vertexX;
    }
    if (vertexY <= rect.top) {
        rect.top = vertexY;
    }
    if (vertexX >= rect.right) {
        rect.right = vertexX;
    }
    if (vertexY >= rect.bottom) {
        rect.bottom = vertexY;
    }
}

int Polygon::getX(int i) const {
    return roundToInt(getPoint(i).x);
}

int Polygon::getY(int i) const {
    return roundToInt(getPoint(i).y);
}

Polygon::Rect Polygon::calculateRect() const {
    return rect;
}

bool Polygon::contains2(int x, int y) const {
    const int count = size();
    if (count < 3) {
        return false;
    }
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return false;
    }
    int crossings = 0;
    int px = xs[static_cast<std::size_t>(count - 1)];
    int py = ys[static_cast<std::size_t>(count - 1)];
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const int cx = xs[i];
        const int cy = ys[i];
        if (py != cy && x < std::max(px, cx) && std::min(py, cy) <= y && y < std::max(py, cy)) {
            if (x < std::min(px, cx)) {
                ++crossings;
            } else {
                // The end with the smaller y.
                const int lx = py > cy ? cx : px;
                const int ly = py > cy ? cy : py;
                // In floating point, as the rule is stated; doubles also keep huge vertices
                // from overflowing the differences.
                const double crossing = (static_cast<double>(y) - ly) /
                                        (static_cast<double>(py) - cy) *
                                        (static_cast<double>(px) - cx);
                if (crossing > static_cast<double>(x) - lx) {
                    ++crossings;
                }
            }
        }
        px = cx;
        py = cy;
    }
    return crossings % 2 == 1;
}

}  // namespace vorlinde
