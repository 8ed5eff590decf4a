#pragma once

namespace vorlinde {

// A point with double coordinates, x the image column and y the row (growing downwards).
// Both coordinates are rounded to three decimals (halves to even) when the point is built,
// so points computed along different routes compare equal when they agree to 1/1000.
class Point {
  public:
    Point() = default;
    Point(double xValue, double yValue);

    Point getCopy() const { return *this; }
    // Euclidean distance to `other`.
    double distance(const Point& other) const;

    bool operator==(const Point&) const = default;

    double x = 0.0;
    double y = 0.0;
};

}  // namespace vorlinde
