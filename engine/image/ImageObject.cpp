#include "image/ImageObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "image/AreaWalker.h"
#include "image/Image.h"

namespace vorlinde {

namespace {

constexpr double NO_LIMIT = -1;
// The centroid is a Point, so a whole number of thousandths.
constexpr std::int64_t CENTER_SCALE = 1000;

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// A pixel as a point. Whole coordinates are already rounded to 1/1000, so the rounding of
// Point's constructor can be skipped on this per-pixel path.
Point pixelPoint(int x, int y) {
    Point point;
    point.x = x;
    point.y = y;
    return point;
}

// a * b as a 256-bit number (high half, low half), so that pairs compare like the products.
std::pair<UInt128, UInt128> multiplyWide(UInt128 a, UInt128 b) {
    const UInt128 mask = ~std::uint64_t{0};
    const UInt128 low0 = (a & mask) * (b & mask);
    const UInt128 cross1 = (a & mask) * (b >> 64);
    const UInt128 cross2 = (a >> 64) * (b & mask);
    const UInt128 high0 = (a >> 64) * (b >> 64);
    const UInt128 middle = (low0 >> 64) + (cross1 & mask) + (cross2 & mask);
    return {high0 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64),
            (middle << 64) | (low0 & mask)};
}

// A sum of squared distances as the exact fraction numerator / denominator.
struct ExactSum {
    UInt128 numerator;
    UInt128 denominator;

    bool operator<(const ExactSum& other) const {
        return multiplyWide(numerator, other.denominator) <
               multiplyWide(other.numerator, denominator);
    }
};

// The sum of squared distances of the border pixels from any line through an anchor, from
// the border's second moments about the anchor: for the direction v,
//   sum = (vy^2 Sxx - 2 vx vy Sxy + vx^2 Syy) / (vx^2 + vy^2).
// Coordinates are scaled to integers (the centroid has three decimals, pixels none), so
// the sums are exact and candidates whose lines fit equally well tie exactly.
class ExactLineFit {
  public:
    // Nothing when the anchor is not a multiple of 1/scale or the numbers could overflow;
    // neither happens for regions of pictures below a billion pixels.
    static std::optional<ExactLineFit> about(const ImageObject::BorderSums& sums,
                                             const Point& anchor, std::int64_t scale);

    // sumTo in floating point, within closeCall / 2 of the exact value.
    double roughSumTo(const Point& end) const {
        const auto vx = static_cast<double>(static_cast<std::int64_t>(end.x) * scale - anchorX);
        const auto vy = static_cast<double>(static_cast<std::int64_t>(end.y) * scale - anchorY);
        return (vy * vy * roughSxx + vx * vx * roughSyy - 2 * vx * vy * roughSxy) /
               (vx * vx + vy * vy);
    }

    // Rough sums closer than this need the exact comparison.
    double getCloseCall() const { return closeCall; }

    // The sum for the line from the anchor to the border pixel `end`, scaled by scale^2.
    ExactSum sumTo(const Point& end) const {
        const Int128 vx = static_cast<std::int64_t>(end.x) * scale - anchorX;
        const Int128 vy = static_cast<std::int64_t>(end.y) * scale - anchorY;
        const Int128 numerator = vy * vy * sxx + vx * vx * syy - 2 * vx * vy * sxy;
        return ExactSum{static_cast<UInt128>(numerator), static_cast<UInt128>(vx * vx + vy * vy)};
    }

  private:
    std::int64_t scale = 1;
    std::int64_t anchorX = 0;
    std::int64_t anchorY = 0;
    Int128 sxx = 0;
    Int128 syy = 0;
    Int128 sxy = 0;
    double roughSxx = 0;
    double roughSyy = 0;
    double roughSxy = 0;
    double closeCall = 0;
};

}  // namespace

struct ImageObject::BorderSums {
    std::int64_t count = 0;
    Int128 sumX = 0;
    Int128 sumY = 0;
    Int128 sumXX = 0;
    Int128 sumYY = 0;
    Int128 sumXY = 0;
    std::int64_t minX = 0;
    std::int64_t maxX = 0;
    std::int64_t minY = 0;
    std::int64_t maxY = 0;

    explicit BorderSums(const std::vector<BorderPixel>& border) {
        if (!border.empty()) {
            minX = maxX = border.front().x;
            minY = maxY = border.front().y;
        }
        for (const BorderPixel& pixel : border) {
            const std::int64_t x = pixel.x;
            const std::int64_t y = pixel.y;
            ++count;
            sumX += x;
            sumY += y;
            sumXX += static_cast<Int128>(x * x);
            sumYY += static_cast<Int128>(y * y);
            sumXY += static_cast<Int128>(x * y);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
};

namespace {

std::optional<ExactLineFit> ExactLineFit::about(const ImageObject::BorderSums& sums,
                                                const Point& anchor, std::int64_t scale) {
    constexpr double LIMIT = 1099511627776.0;  // 2^40
    if (!(std::fabs(anchor.x) * scale < LIMIT && std::fabs(anchor.y) * scale < LIMIT)) {
        return std::nullopt;
    }
    ExactLineFit fit;
    fit.scale = scale;
    fit.anchorX = static_cast<std::int64_t>(std::nearbyint(anchor.x * scale));
    fit.anchorY = static_cast<std::int64_t>(std::nearbyint(anchor.y * scale));
    if (static_cast<double>(fit.anchorX) / scale != anchor.x ||
        static_cast<double>(fit.anchorY) / scale != anchor.y) {
        return std::nullopt;
    }
    // Every border pixel's scaled coordinates below 2^40 in size, as the anchor's: then no
    // sum below can overflow (each term stays below 2^112).
    constexpr std::int64_t INTEGER_LIMIT = std::int64_t{1} << 40;
    const auto scaledBelowLimit = [&](std::int64_t low, std::int64_t high) {
        return std::max(low < 0 ? -low : low, high < 0 ? -high : high) * scale < INTEGER_LIMIT;
    };
    if (!scaledBelowLimit(sums.minX, sums.maxX) || !scaledBelowLimit(sums.minY, sums.maxY)) {
        return std::nullopt;
    }
    // The moments about the anchor from those about the origin, e.g.
    //   Sxx = sum (s x - A)^2 = s^2 sum x^2 - 2 s A sum x + n A^2.
    const Int128 s = scale;
    const Int128 ax = fit.anchorX;
    const Int128 ay = fit.anchorY;
    const Int128 n = sums.count;
    const auto sxx =
        static_cast<UInt128>(s * s * sums.sumXX - 2 * s * ax * sums.sumX + n * ax * ax);
    const auto syy =
        static_cast<UInt128>(s * s * sums.sumYY - 2 * s * ay * sums.sumY + n * ay * ay);
    const Int128 sxy = s * s * sums.sumXY - s * ax * sums.sumY - s * ay * sums.sumX + n * ax * ay;
    // |dx| and |dy| are largest at the border's extremes.
    const auto distanceOf = [&](std::int64_t value, std::int64_t anchorValue) {
        const std::int64_t difference = value * scale - anchorValue;
        return difference < 0 ? -difference : difference;
    };
    const std::int64_t largest =
        sums.count == 0
            ? 0
            : std::max({distanceOf(sums.minX, fit.anchorX), distanceOf(sums.maxX, fit.anchorX),
                        distanceOf(sums.minY, fit.anchorY), distanceOf(sums.maxY, fit.anchorY)});
    // Each term of the numerator is at most |v|^2 (Sxx + Syy) <= 2 largest^2 (Sxx + Syy);
    // keep that below 2^124 so that the signed sum cannot overflow.
    const long double bound = 2.0L * static_cast<long double>(largest) * largest *
                              (static_cast<long double>(sxx) + static_cast<long double>(syy));
    if (!(bound < 0x1p124L)) {
        return std::nullopt;
    }
    fit.sxx = static_cast<Int128>(sxx);
    fit.syy = static_cast<Int128>(syy);
    fit.sxy = sxy;
    fit.roughSxx = static_cast<double>(sxx);
    fit.roughSyy = static_cast<double>(syy);
    fit.roughSxy = static_cast<double>(sxy);
    // A rough sum is off by less than 20 * 2^-53 (Sxx + Syy): each of its three terms is
    // at most |v|^2 (Sxx + Syy) and rounds a few times, and so do the sum and the
    // division. Rough sums further apart than twice that compare as the exact ones do;
    // the margin below is far wider.
    fit.closeCall = 1e-12 * (fit.roughSxx + fit.roughSyy);
    return fit;
}

}  // namespace

ImageObject::ImageObject(Image& image, const Point& seed) : start(seed) {
    collectPixels(image, seed);
}

void ImageObject::collectPixels(Image& image, const Point& seed) {
    AreaWalker walker(image, seed, false);
    // Most regions of a screen are specks and letters: room for their edges up front spares
    // the vector's growth steps.
    constexpr std::size_t USUAL_EDGE_PIXELS = 32;
    border.reserve(USUAL_EDGE_PIXELS);
    // Squared distances of whole pixels stand for the distances: below 2^51 distinct
    // integers have distinct square roots, so comparisons come out the same.
    std::int64_t nearestSquared = std::int64_t{999999} * 999999;
    double sumX = 0;
    double sumY = 0;
    int x = 0;
    int y = 0;
    bool edge = false;
    while (walker.nextPixel(x, y, edge)) {
        const std::int64_t squared = std::int64_t{x} * x + std::int64_t{y} * y;
        if (squared < nearestSquared) {
            nearest = pixelPoint(x, y);
            nearestSquared = squared;
        }
        ++pixelCount;
        sumY += y;
        sumX += x;
        if (edge) {
            border.push_back(BorderPixel{x, y});
        }
    }
    center = Point(sumX / pixelCount, sumY / pixelCount);
    // Thousands of regions stay alive until the finder is done: no spare capacity.
    border.shrink_to_fit();
}

std::vector<Point> ImageObject::getBorder() const {
    std::vector<Point> points;
    points.reserve(border.size());
    for (std::size_t i = 0; i < border.size(); ++i) {
        points.push_back(borderPoint(i));
    }
    return points;
}

Point ImageObject::borderPoint(std::size_t i) const {
    return pixelPoint(border[i].x, border[i].y);
}

double ImageObject::squaredDistanceSum(const Line& fit, double limit) const {
    double sum = 0;
    for (std::size_t i = 0; i < border.size(); ++i) {
        const double distance = fit.distanceToPoint(borderPoint(i));
        sum += distance * distance;
        if (limit != NO_LIMIT && sum > limit) {
            return limit + 1;
        }
    }
    return sum;
}

int ImageObject::bestFittingEnd(const Point& anchor, std::int64_t scale,
                                const std::vector<int>& candidates, const BorderSums& sums) const {
    if (candidates.empty()) {
        return -1;
    }
    int bestIndex = -1;
    if (const std::optional<ExactLineFit> fit = ExactLineFit::about(sums, anchor, scale)) {
        // Linear in the border size: one pass for the moments, O(1) per candidate. The
        // rough sums decide unless they are too close to call; then the exact ones do.
        double bestRough = 0;
        std::optional<ExactSum> bestExact;
        for (int index : candidates) {
            const Point end = borderPoint(static_cast<std::size_t>(index));
            const double rough = fit->roughSumTo(end);
            bool better = bestIndex == -1 || rough < bestRough - fit->getCloseCall();
            std::optional<ExactSum> exact;
            if (!better && !(rough > bestRough + fit->getCloseCall())) {
                if (!bestExact) {
                    bestExact = fit->sumTo(borderPoint(static_cast<std::size_t>(bestIndex)));
                }
                exact = fit->sumTo(end);
                better = *exact < *bestExact;
            }
            if (better) {
                bestIndex = index;
                bestRough = rough;
                bestExact = exact;
            }
        }
        return bestIndex;
    }
    // Out of the integers' range: compare every candidate with every edge pixel.
    double best = NO_LIMIT;
    for (int index : candidates) {
        const double sum =
            squaredDistanceSum(Line(anchor, borderPoint(static_cast<std::size_t>(index))), best);
        if (best == NO_LIMIT || sum < best) {
            best = sum;
            bestIndex = index;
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
    candidates.reserve(border.size());
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Point r = borderPoint(i);
        if ((r.x == c.x && r.y == c.y) || r.y > c.y + 0.5) {
            continue;
        }
        candidates.push_back(static_cast<int>(i));
    }
    const BorderSums sums(border);
    const int first = bestFittingEnd(c, CENTER_SCALE, candidates, sums);
    if (first < 0) {
        // Only a one-pixel region has no edge pixel apart from its centroid.
        line.emplace(c, c);
        axis.emplace(c, c);
        axisLength = 0;
        return;
    }
    Point q = borderPoint(static_cast<std::size_t>(first));
    const double d0 = q.distance(c);

    // Second end: the lower-half edge pixel whose line from the first end fits best.
    candidates.clear();
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Point s = borderPoint(i);
        if (s.y < c.y - 0.5 || q.distance(s) <= d0) {
            continue;
        }
        candidates.push_back(static_cast<int>(i));
    }
    const int second = bestFittingEnd(q, 1, candidates, sums);
    Point e = second < 0 ? c : borderPoint(static_cast<std::size_t>(second));
    line.emplace(q, e);
    // Line::distanceToPoint with the line's norm worked out once, the same operations in
    // the same order.
    const double a = line->a();
    const double b = line->b();
    const double lineC = line->c();
    const double norm = std::sqrt(a * a + b * b);
    const bool degenerate = a == 0 && b == 0;
    const auto distanceFromLine = [&](const Point& p) {
        return degenerate ? line->distanceToPoint(p) : std::fabs(a * p.x + b * p.y + lineC) / norm;
    };

    // Stretch the lower end along `line` away from the upper one, then the upper end away
    // from the new lower one.
    double farthest = 0;
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Point s = borderPoint(i);
        if (s.y < c.y - 0.5 || q.distance(s) <= d0 || distanceFromLine(s) > 1.0) {
            continue;
        }
        if (q.distance(s) > farthest) {
            e = s;
            farthest = q.distance(s);
        }
    }
    farthest = 0;
    for (std::size_t i = 0; i < border.size(); ++i) {
        const Point s = borderPoint(i);
        if (s.y > c.y + 0.5 || e.distance(s) <= d0 || distanceFromLine(s) > 1.0) {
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
