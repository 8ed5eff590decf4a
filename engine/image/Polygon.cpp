#include "image/Polygon.h"

#include <algorithm>
#include <cmath>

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

void Polygon::containedSpans(int y, int left, int right,
                             std::vector<std::pair<int, int>>& spans) const {
    spans.clear();
    const int count = size();
    left = std::max(left, rect.left);
    right = std::min(right, rect.right);
    if (count < 3 || y < rect.top || y > rect.bottom || left > right) {
        return;
    }
    // Edge e of contains2 counts a crossing for column x exactly when x <= limit(e):
    //   x < max(px, cx) and (x < min(px, cx) or x - lx < crossing),
    // and for a whole number k, k < crossing holds exactly when k <= ceil(crossing) - 1.
    thread_local std::vector<double> limits;
    limits.clear();
    int px = xs[static_cast<std::size_t>(count - 1)];
    int py = ys[static_cast<std::size_t>(count - 1)];
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const int cx = xs[i];
        const int cy = ys[i];
        if (py != cy && std::min(py, cy) <= y && y < std::max(py, cy)) {
            const int lx = py > cy ? cx : px;
            const int ly = py > cy ? cy : py;
            const double crossing = (static_cast<double>(y) - ly) / (static_cast<double>(py) - cy) *
                                    (static_cast<double>(px) - cx);
            const double beforeCrossing = static_cast<double>(lx) + std::ceil(crossing) - 1;
            const double limit =
                std::min(static_cast<double>(std::max(px, cx)) - 1,
                         std::max(static_cast<double>(std::min(px, cx)) - 1, beforeCrossing));
            limits.push_back(limit);
        }
        px = cx;
        py = cy;
    }
    std::sort(limits.begin(), limits.end());
    // Walking x upwards, the crossings still counting drop by one at each limit passed.
    std::size_t passed = 0;
    int x = left;
    while (x <= right) {
        while (passed < limits.size() && limits[passed] < x) {
            ++passed;
        }
        const bool inside = (limits.size() - passed) % 2 == 1;
        // The next column where the count can change: just past the next limit.
        int next = right + 1;
        if (passed < limits.size() && limits[passed] < right) {
            next = static_cast<int>(limits[passed]) + 1;
        }
        if (inside) {
            if (!spans.empty() && spans.back().second == x - 1) {
                spans.back().second = next - 1;
            } else {
                spans.emplace_back(x, next - 1);
            }
        }
        x = next;
    }
}

}  // namespace vorlinde
