/*
 * Builds a Point whose coordinates are rounded to the nearest thousandth, with halves going to
 * even.
 */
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

}  // namespace vorlinde
