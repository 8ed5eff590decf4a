#pragma once

#include <cmath>

namespace vorlinde {

// A point with double coordinates, x the image column and y the row (growing downwards).
// Both coordinates are rounded to three decimals (halves to even) when the point is built,
// so points computed along different routes compare equal when they agree to 1/1000.
class Point {
  public:
    Point() = default;
    Point(double xValue, double yValue);

    Point getCopy() const { return *this; }
    // Euclidean distance to `other`. In the header: the region fits call it for every edge
    // pixel of every region.
    double distance(const Point& other) const {
        const double dx = other.x - x;
        const double dy = other.y - y;
        return std::sqrt(dx * dx + dy * dy);
    }

    bool operator==(const Point&) const = default;

    double x = 0.0;
    double y = 0.0;
};

}  // namespace vorlinde
