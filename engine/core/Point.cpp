#include "core/Point.h"

#include <cmath>

#include "core/BoxedDouble.h"

namespace vorlinde {

namespace {

double roundToThousandth(double value) {
    return roundHalfEven(value * 1000.0) / 1000.0;
}

}  // namespace

Point::Point(double xValue, double yValue)
    : x(roundToThousandth(xValue)), y(roundToThousandth(yValue)) {}

double Point::distance(const Point& other) const {
    const double dx = other.x - x;
    const double dy = other.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace vorlinde
