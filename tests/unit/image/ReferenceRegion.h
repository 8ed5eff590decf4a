#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "core/BoxedDouble.h"
#include "image/Image.h"
#include "image/Line.h"
#include "image/Polygon.h"

namespace vorlinde::testing {

// The region walk and the line fit done the plain way, pixel objects and all, with the fit
// comparing every edge pixel with every other. The engine's faster versions must give the
// same results.
//
// The fit compares sums of squared distances exactly: each distance of p from the line
// through A in direction v is |v x (p - A)| / |v|, so with coordinates in thousandths (the
// centroid has three decimals) a sum is the fraction (sum of the integer cross products
// squared) / |v|^2. Lines that fit equally well then tie exactly and the earlier candidate
// wins, as the fit's rule says; rounding noise never decides.
struct ReferenceRegion {
    int pixelCount = 0;
    Point center;
    Point nearest{999999, 999999};
    std::vector<Point> border;
    std::vector<Point> pixels;
    std::optional<Line> line;
    std::optional<Line> axis;
    double axisLength = 0;
    // The border in thousandths of a pixel.
    std::vector<std::pair<std::int64_t, std::int64_t>> scaledBorder;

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

    __extension__ using Int128 = __int128;

    struct Fraction {
        Int128 numerator;
        Int128 denominator;
        // Whole parts first, then the remainders: exact while the denominators stay below
        // 2^63, far beyond the test regions.
        bool operator<(const Fraction& other) const {
            const Int128 whole = numerator / denominator;
            const Int128 otherWhole = other.numerator / other.denominator;
            if (whole != otherWhole) {
                return whole < otherWhole;
            }
            return numerator % denominator * other.denominator <
                   other.numerator % other.denominator * denominator;
        }
    };

    static std::int64_t thousandths(double value) {
        return static_cast<std::int64_t>(std::llround(value * 1000));
    }

    Fraction exactSum(const Point& anchor, const Point& end) const {
        const std::int64_t ax = thousandths(anchor.x);
        const std::int64_t ay = thousandths(anchor.y);
        const Int128 vx = thousandths(end.x) - ax;
        const Int128 vy = thousandths(end.y) - ay;
        Int128 numerator = 0;
        for (const auto& [px, py] : scaledBorder) {
            const Int128 cross = vx * (py - ay) - vy * (px - ax);
            numerator += cross * cross;
        }
        return Fraction{numerator, vx * vx + vy * vy};
    }

    void computeAxis() {
        for (const Point& p : border) {
            scaledBorder.emplace_back(thousandths(p.x), thousandths(p.y));
        }
        const Point c = center;
        Point q;
        bool found = false;
        Fraction best{0, 1};
        for (const Point& r : border) {
            if ((r.x == c.x && r.y == c.y) || r.y > c.y + 0.5) {
                continue;
            }
            const Fraction s = exactSum(c, r);
            if (!found || s < best) {
                found = true;
                best = s;
                q = r;
            }
        }
        const double d0 = q.distance(c);
        found = false;
        Point e = c;
        for (const Point& s : border) {
            if (s.y < c.y - 0.5 || q.distance(s) <= d0) {
                continue;
            }
            const Fraction v = exactSum(q, s);
            if (!found || v < best) {
                found = true;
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
