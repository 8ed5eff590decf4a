/*
 * Implements a segment's geometry: the constructor derives the coefficients a = dy, b = -dx and c,
 * plus the length, once; intersection, distance and perpendiculars all work from those stored
 * values. The angle is computed from the end points only when first asked for, and perpendiculars
 * turn it by 90 degrees to build a new Line.
 */
#include "image/Line.h"

#include <cmath>

namespace vorlinde {

namespace {

constexpr long double DEGREES_PER_RADIAN = 57.29577951308232L;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

}  // namespace

Line::Line(const Point& p1, const Point& p2) : Line(p1.x, p1.y, p2.x, p2.y) {}

Line::Line(double x1, double y1, double x2, double y2)
    : startX(x1), startY(y1), endX(x2), endY(y2) {
    // Computed in extended precision and stored as double.
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    coefA = static_cast<double>(dy);
    coefB = static_cast<double>(-dx);
    // c makes a*x + b*y + c vanish at the start point: c = dx*y1 - dy*x1. For (0,0)-(2,1) this
    // gives a = 1, b = -2, c = 0.
    coefC = static_cast<double>(-(static_cast<long double>(x1) - x2) * y1 +
                                (static_cast<long double>(y1) - y2) * x1);
    // Axis-parallel segments skip the square root, so their length is exact.
    length = dx == 0   ? static_cast<double>(std::fabs(dy))
             : dy == 0 ? static_cast<double>(std::fabs(dx))
                       : static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

double Line::computeAngle() const {
    // In extended precision, as the coefficients.
    const long double dx = static_cast<long double>(endX) - startX;
    const long double dy = static_cast<long double>(endY) - startY;
    if (dx == 0) {
        return 90;
    }
    if (dy == 0) {
        return 0;
    }
    // atan gives -90..90. Adding 180 when dx < 0 moves leftward directions into 90..270, so dx =
    // -1, dy = 1 gives -45 + 180 = 135.
    long double degrees = std::atan(dy / dx) * DEGREES_PER_RADIAN;
    if (dx < 0) {
        degrees += 180;
    }
    return static_cast<double>(degrees);
}

Point Line::getMiddle() const {
    return Point(startX + (endX - startX) * 0.5, startY + (endY - startY) * 0.5);
}

std::optional<Point> Line::intersect(const Line& other) const {
    // By Cramer's rule; det is 0 for parallel lines and also when either line has a = b = 0.
    const double det = coefA * other.coefB - other.coefA * coefB;
    if (det == 0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    return Point((coefB * other.coefC - other.coefB * coefC) / det,
                 (other.coefA * coefC - coefA * other.coefC) / det);
}

double Line::distanceToPoint(const Point& p) const {
    // a = b = 0 only when the end points coincide, and the formula below would then divide by
    // zero.
    if (coefA == 0 && coefB == 0) {
        return std::hypot(p.x - startX, p.y - startY);
    }
    return std::fabs(coefA * p.x + coefB * p.y + coefC) / std::sqrt(coefA * coefA + coefB * coefB);
}

Line Line::getPerpendicularAt(const Point& p, double perpendicularLength) const {
    // A horizontal line (angle 0) gives 90, pointing to +y, which is downwards on the screen.
    // Angles lie in -90..270, so only 360 needs wrapping.
    double degrees = getAngle() + 90;
    if (degrees >= 360) {
        degrees -= 360;
    }
    const double radians = degrees * RADIANS_PER_DEGREE;
    return Line(p.x, p.y, std::trunc(std::cos(radians) * perpendicularLength + p.x),
                std::trunc(std::sin(radians) * perpendicularLength + p.y));
}

Line Line::getPerpendicular(double perpendicularLength) const {
    return getPerpendicularAt(getMiddle(), perpendicularLength);
}

}  // namespace vorlinde
