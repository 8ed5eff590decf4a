#pragma once

#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "core/BoxedDouble.h"
#include "image/Image.h"
#include "image/Line.h"
#include "image/Polygon.h"

namespace vorlinde::testing {

// The region walk and the line fit done the plain way, pixel objects and all, with the fit
// comparing every edge pixel with every other. The engine's faster versions must give the
// same results.
struct ReferenceRegion {
    int pixelCount = 0;
    Point center;
    Point nearest{999999, 999999};
    std::vector<Point> border;
    std::vector<Point> pixels;
    std::optional<Line> line;
    std::optional<Line> axis;
    double axisLength = 0;

    // `seed` must be BLACK and already marked visited in `image`.
    ReferenceRegion(Image& image, const Point& seed) {
        std::deque<Point> queue{seed};
        double nearestDistance = 999999;
        double sumX = 0;
        double sumY = 0;
        while (!queue.empty()) {
            const Point p = queue.front();
            queue.pop_front();
            for (int direction = 1; direction <= 8; ++direction) {
                const std::optional<Point> n = image.getNeighbor(p, direction);
                if (n && !image.isVisited(*n)) {
                    image.setVisited(*n);
                    if (image.getPixel(*n) == BLACK) {
                        queue.push_back(*n);
                    }
                }
            }
            pixels.push_back(p);
            const double d = std::sqrt(p.x * p.x + p.y * p.y);
            if (d < nearestDistance) {
                nearest = p;
                nearestDistance = d;
            }
            ++pixelCount;
            sumY += roundHalfEven(p.y);
            sumX += roundHalfEven(p.x);
            if (image.isEdgePixel(p)) {
                border.push_back(p);
            }
        }
        center = Point(sumX / pixelCount, sumY / pixelCount);
    }

    double squaredDistanceSum(const Line& fit, double limit) const {
        double sum = 0;
        for (const Point& pixel : border) {
            const double d = fit.distanceToPoint(pixel);
            sum += d * d;
            if (limit != -1 && sum > limit) {
                return limit + 1;
            }
        }
        return sum;
    }

    void computeAxis() {
        const Point c = center;
        Point q;
        double best = -1;
        for (const Point& r : border) {
            if ((r.x == c.x && r.y == c.y) || r.y > c.y + 0.5) {
                continue;
            }
            const double s = squaredDistanceSum(Line(c, r), best);
            if (best == -1 || s < best) {
                best = s;
                q = r;
            }
        }
        const double d0 = q.distance(c);
        best = -1;
        Point e = c;
        for (const Point& s : border) {
            if (s.y < c.y - 0.5 || q.distance(s) <= d0) {
                continue;
            }
            const double v = squaredDistanceSum(Line(q, s), best);
            if (best == -1 || v < best) {
                best = v;
                e = s;
            }
        }
        line.emplace(q, e);
        double m = 0;
        for (const Point& s : border) {
            if (s.y < c.y - 0.5 || q.distance(s) <= d0 || line->distanceToPoint(s) > 1.0) {
                continue;
            }
            if (q.distance(s) > m) {
                e = s;
                m = q.distance(s);
            }
        }
        m = 0;
        for (const Point& s : border) {
            if (s.y > c.y + 0.5 || e.distance(s) <= d0 || line->distanceToPoint(s) > 1.0) {
                continue;
            }
            if (e.distance(s) > m) {
                q = s;
                m = e.distance(s);
            }
        }
        axis.emplace(q, e);
        axisLength = axis->getLength();
    }
};

// The flood fill of the bars reader with marks for the whole image.
inline int referenceCountArea(const Image& image, const Polygon& polygon, std::uint32_t color,
                              const Point& start) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(width * height), 0);
    auto mark = [&](int x, int y) -> std::uint8_t& {
        return marks[static_cast<std::size_t>(y * width + x)];
    };
    std::deque<Point> queue;
    int count = image.getPixel(start) == color ? 1 : 0;
    mark(static_cast<int>(start.x), static_cast<int>(start.y)) = 1;
    std::optional<Point> current = start;
    while (current) {
        const int x = static_cast<int>(current->x);
        const int y = static_cast<int>(current->y);
        std::vector<Point> neighbours;
        if (x > 1) {
            neighbours.emplace_back(x - 1, y);
        }
        if (x < width - 1) {
            neighbours.emplace_back(x + 1, y);
        }
        if (y > 1) {
            neighbours.emplace_back(x, y - 1);
        }
        if (y < height - 1) {
            neighbours.emplace_back(x, y + 1);
        }
        for (const Point& n : neighbours) {
            const int nx = static_cast<int>(n.x);
            const int ny = static_cast<int>(n.y);
            if (!mark(nx, ny) && polygon.containsPoint(nx, ny)) {
                if (image.getPixel(nx, ny) == color) {
                    ++count;
                }
                queue.push_back(n);
            }
            mark(nx, ny) = 1;
        }
        current.reset();
        if (!queue.empty()) {
            current = queue.front();
            queue.pop_front();
        }
    }
    return count;
}

}  // namespace vorlinde::testing
