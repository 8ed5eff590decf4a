#include "image/ImageObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "image/AreaWalker.h"
#include "image/Image.h"

namespace vorlinde {

namespace {

constexpr double NO_LIMIT = -1;
constexpr double UNIT_ROUNDOFF = std::numeric_limits<double>::epsilon() / 2;

// A pixel as a point. Whole coordinates are already rounded to 1/1000, so the rounding of
// Point's constructor can be skipped on this per-pixel path.
Point pixelPoint(int x, int y) {
    Point point;
    point.x = x;
    point.y = y;
    return point;
}

// Second moments of the border pixels about an anchor point, and what the error bounds of
// the fast fit need to know about the coordinates.
struct Moments {
    double sxx = 0;
    double syy = 0;
    double sxy = 0;
    double largestCoordinate = 1;
    double count = 0;
};

Moments momentsAbout(const std::vector<Point>& border, const Point& anchor) {
    Moments moments;
    moments.largestCoordinate = std::max({1.0, std::fabs(anchor.x), std::fabs(anchor.y)});
    for (const Point& p : border) {
        const double dx = p.x - anchor.x;
        const double dy = p.y - anchor.y;
        moments.sxx += dx * dx;
        moments.syy += dy * dy;
        moments.sxy += dx * dy;
        moments.largestCoordinate =
            std::max({moments.largestCoordinate, std::fabs(p.x), std::fabs(p.y)});
    }
    moments.count = static_cast<double>(border.size());
    return moments;
}

// The range that certainly holds what squaredDistanceSum returns for the line from the
// anchor to `end` (without a limit), from the closed form
//   sum of squared distances = (vy^2 Sxx - 2 vx vy Sxy + vx^2 Syy) / (vx^2 + vy^2),
// v = end - anchor. The margin covers the rounding of both the closed form and the
// pixel-by-pixel sum (with generous factors), so a candidate whose range starts above
// another's end can never be the one the pixel-by-pixel search picks.
struct Estimate {
    double low;
    double high;
};

Estimate estimateSum(const Moments& m, const Point& anchor, const Point& end) {
    const double u = UNIT_ROUNDOFF;
    const double n = m.count;
    const double vx = end.x - anchor.x;
    const double vy = end.y - anchor.y;
    const double lengthSquared = vx * vx + vy * vy;
    const double numerator = vy * vy * m.sxx - 2 * vx * vy * m.sxy + vx * vx * m.syy;
    const double estimate = std::max(numerator / lengthSquared, 0.0);

    // The closed form: each moment is a sum of n rounded terms, then a few more operations.
    const double closedFormError = 4 * (n + 16) * u * (m.sxx + m.syy + 1);
    // The pixel-by-pixel sum: each distance is off by at most delta (the line's
    // coefficients and a*x + b*y + c round relative to the coordinates' size), each square
    // and the running sum add relative rounding.
    const double delta =
        64 * u * (3 * std::max(m.largestCoordinate, std::fabs(end.x)) + 3 * std::fabs(end.y) + 1);
    const double sumUpper = estimate + closedFormError;
    const double directError =
        2 * delta * std::sqrt(n * sumUpper) + n * delta * delta + 2 * (n + 16) * u * sumUpper;
    const double margin = 2 * (closedFormError + directError);
    return Estimate{estimate - margin, estimate + margin};
}

}  // namespace

ImageObject::ImageObject(Image& image, const Point& seed) : start(seed) {
    collectPixels(image, seed);
}

void ImageObject::collectPixels(Image& image, const Point& seed) {
    AreaWalker walker(image, seed, false);
    double nearestDistance = 999999;
    double sumX = 0;
    double sumY = 0;
    int x = 0;
    int y = 0;
    while (walker.nextPixel(x, y)) {
        const double distance = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
        if (distance < nearestDistance) {
            nearest = pixelPoint(x, y);
            nearestDistance = distance;
        }
        ++pixelCount;
        sumY += y;
        sumX += x;
        if (image.isEdgePixel(x, y)) {
            border.push_back(pixelPoint(x, y));
        }
    }
    center = Point(sumX / pixelCount, sumY / pixelCount);
}

double ImageObject::squaredDistanceSum(const Line& fit, double limit) const {
    double sum = 0;
    for (const Point& pixel : border) {
        const double distance = fit.distanceToPoint(pixel);
        sum += distance * distance;
        if (limit != NO_LIMIT && sum > limit) {
            return limit + 1;
        }
    }
    return sum;
}

int ImageObject::bestFittingEnd(const Point& anchor, const std::vector<int>& candidates) const {
    if (candidates.empty()) {
        return -1;
    }
    // Bound every candidate's sum in O(1) from the border's moments, then recount exactly,
    // in border order and by the same rule as the plain search, only those candidates that
    // could still be the smallest.
    const Moments moments = momentsAbout(border, anchor);
    std::vector<Estimate> estimates;
    estimates.reserve(candidates.size());
    double bestHigh = std::numeric_limits<double>::infinity();
    for (int index : candidates) {
        estimates.push_back(estimateSum(moments, anchor, border[static_cast<std::size_t>(index)]));
        bestHigh = std::min(bestHigh, estimates.back().high);
    }
    double best = NO_LIMIT;
    int bestIndex = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (estimates[i].low > bestHigh) {
            continue;
        }
        const Point& end = border[static_cast<std::size_t>(candidates[i])];
        const double sum = squaredDistanceSum(Line(anchor, end), best);
        if (best == NO_LIMIT || sum < best) {
            best = sum;
            bestIndex = candidates[i];
        }
    }
    return bestIndex;
}

void ImageObject::computeAxis(const Image& /*image*/) {
    computeAxis();
}

void ImageObject::computeAxis() {
    if (axis) {
        return;
    }
    const Point c = center;

    // First end: the upper-half edge pixel whose line through the centroid fits best.
    std::vector<int> candidates;
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Point& r = border[i];
        if ((r.x == c.x && r.y == c.y) || r.y > c.y + 0.5) {
            continue;
        }
        candidates.push_back(static_cast<int>(i));
    }
    const int first = bestFittingEnd(c, candidates);
    if (first < 0) {
        // Only a one-pixel region has no edge pixel apart from its centroid.
        line.emplace(c, c);
        axis.emplace(c, c);
        axisLength = 0;
        return;
    }
    Point q = border[static_cast<std::size_t>(first)];
    const double d0 = q.distance(c);

    // Second end: the lower-half edge pixel whose line from the first end fits best.
    candidates.clear();
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Point& s = border[i];
        if (s.y < c.y - 0.5 || q.distance(s) <= d0) {
            continue;
        }
        candidates.push_back(static_cast<int>(i));
    }
    const int second = bestFittingEnd(q, candidates);
    Point e = second < 0 ? c : border[static_cast<std::size_t>(second)];
    line.emplace(q, e);

    // Stretch the lower end along `line` away from the upper one, then the upper end away
    // from the new lower one.
    double farthest = 0;
    for (const Point& s : border) {
        if (s.y < c.y - 0.5 || q.distance(s) <= d0 || line->distanceToPoint(s) > 1.0) {
            continue;
        }
        if (q.distance(s) > farthest) {
            e = s;
            farthest = q.distance(s);
        }
    }
    farthest = 0;
    for (const Point& s : border) {
        if (s.y > c.y + 0.5 || e.distance(s) <= d0 || line->distanceToPoint(s) > 1.0) {
            continue;
        }
        if (e.distance(s) > farthest) {
            q = s;
            farthest = e.distance(s);
        }
    }
    axis.emplace(q, e);
    axisLength = axis->getLength();
}

bool ImageObject::isAlignedWith(const ImageObject& other) const {
    const Line perpendicular = line->getPerpendicular(500);
    return perpendicular.distanceToPoint(other.center) < std::fabs(axisLength) * 0.4;
}

}  // namespace vorlinde
