#pragma once

#include <optional>

#include "core/Point.h"

namespace vorlinde {

// A segment between two end points, with its direction angle (degrees from +x towards +y,
// y growing downwards), its length and the coefficients of a*x + b*y + c = 0, all fixed at
// construction (the angle is worked out when first asked for: most lines never are).
// `used` and `gap` are working values of the barcode finder.
class Line {
  public:
    Line(double x1, double y1, double x2, double y2);
    Line(const Point& p1, const Point& p2);

    Line getCopy() const { return Line(startX, startY, endX, endY); }

    double getLength() const { return length; }
    // Horizontal segments have angle 0 and vertical ones 90 whichever way they point; any
    // other segment's angle lies strictly between -90 and 270 and follows its direction.
    double getAngle() const {
        if (!angleKnown) {
            angle = computeAngle();
            angleKnown = true;
        }
        return angle;
    }

    double x1() const { return startX; }
    double y1() const { return startY; }
    double x2() const { return endX; }
    double y2() const { return endY; }
    double a() const { return coefA; }
    double b() const { return coefB; }
    double c() const { return coefC; }

    bool isUsed() const { return used; }
    void setUsed(bool value) { used = value; }
    double getGap() const { return gap; }
    void setGap(double value) { gap = value; }

    // The midpoint, rounded to 1/1000 as every point.
    Point getMiddle() const;

    // Where the two infinite lines cross; nothing when they are parallel or one of them has
    // coinciding end points.
    std::optional<Point> intersect(const Line& other) const;

    // Perpendicular distance of p from the infinite line. For a line whose end points
    // coincide it is the distance from that point.
    double distanceToPoint(const Point& p) const;

    // The segment of the given length from the midpoint, at right angles (clockwise on the
    // screen) to this line; its end point has whole coordinates (truncated toward zero).
    Line getPerpendicular(double perpendicularLength = 500) const;
    // The same from p.
    Line getPerpendicularAt(const Point& p, double perpendicularLength) const;

  private:
    double computeAngle() const;

    mutable double angle = 0;
    mutable bool angleKnown = false;
    double length = 0;
    double coefA = 0;
    double coefB = 0;
    double coefC = 0;
    bool used = false;
    double gap = 0;
    double startX;
    double startY;
    double endX;
    double endY;
};

}  // namespace vorlinde
