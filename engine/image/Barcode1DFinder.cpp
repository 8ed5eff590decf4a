#include "image/Barcode1DFinder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/EngineUtil.h"
#include "core/VisionConfiguration.h"
#include "image/Line.h"

namespace vorlinde {
namespace {

// Every length in the engine's perpendiculars.
constexpr double PERPENDICULAR_LENGTH = 500;
// A bar is level with another when its centre lies within this share of the other's length
// from the perpendicular through the other's middle.
constexpr double LEVEL_SHARE = 0.4;
constexpr double MAX_LENGTH_RATIO = 5.0;
constexpr double MIN_CLOSE_DISTANCE = 1.5;
constexpr double NO_GAP_YET = 999999;

double barWidth(const ImageObject& bar) {
    return bar.getPixelCount() / bar.getAxisLength();
}

// The level test of two bars, with the perpendicular through the middle of `reference`'s
// line computed once by the caller.
bool isLevel(const Line& referencePerpendicular, const ImageObject& reference,
             const ImageObject& other) {
    return referencePerpendicular.distanceToPoint(other.getCenter()) <
           std::abs(reference.getAxisLength()) * LEVEL_SHARE;
}

}  // namespace

Barcode1DFinder::Barcode1DFinder()
    : debug(configuration().debug),
      minBarLength(configuration().minBarLength),
      maxBarLength(configuration().maxBarLength) {}

Barcode1DFinder::CandidateList Barcode1DFinder::find(VectorizedImage& vectorized,
                                                     const Image& /*image*/) {
    ObjectList& objects = vectorized.getObjects();
    if (!debug) {
        dropUnsuitableLengths(objects);
    }
    std::vector<Shape> shapes;
    shapes.reserve(objects.size());
    for (const std::unique_ptr<ImageObject>& object : objects) {
        shapes.push_back({object->getLine()->getAngle(), object->getAxisLength()});
    }
    CandidateList result;
    std::size_t first = 0;
    while (first < objects.size()) {
        ObjectList group = collectGroup(objects, shapes, first);
        if (group.empty()) {
            continue;
        }
        SortedBars sorted = sortAcross(std::move(group));
        measureGaps(sorted);
        if (sorted.bars.size() > static_cast<std::size_t>(minBars)) {
            for (BarList& run : splitRuns(sorted)) {
                result.push_back(std::make_unique<Barcode1DObject>(std::move(run)));
            }
        }
    }
    objects.clear();
    return result;
}

void Barcode1DFinder::dropUnsuitableLengths(ObjectList& objects) const {
    // A region shorter than minBarLength or longer than maxBarLength fails the seed test and
    // the stricter test for further bars, so it would only be destroyed as a seed later.
    std::erase_if(objects, [this](const std::unique_ptr<ImageObject>& object) {
        return !fitsAsSeed(*object);
    });
}

bool Barcode1DFinder::fitsAsSeed(const ImageObject& object) const {
    double length = object.getAxisLength();
    return !(length < minBarLength || length > maxBarLength);
}

Barcode1DFinder::ObjectList Barcode1DFinder::collectGroup(ObjectList& objects,
                                                          std::vector<Shape>& shapes,
                                                          std::size_t& first) {
    while (first < objects.size() && !fitsAsSeed(*objects[first])) {
        objects[first].reset();
        ++first;
    }
    if (first == objects.size()) {
        return {};
    }
    const ImageObject& seed = *objects[first];
    const double seedAngle = seed.getLine()->getAngle();
    const double seedLength = seed.getAxisLength();
    const Line seedPerpendicular = seed.getLine()->getPerpendicular(PERPENDICULAR_LENGTH);
    const ImageObject* last = &seed;
    Line lastPerpendicular = seedPerpendicular;

    ObjectList group;
    group.push_back(std::move(objects[first]));
    // The objects not taken close up behind the seed's slot, keeping their order.
    std::size_t kept = first;
    for (std::size_t i = first + 1; i < objects.size(); ++i) {
        const double angle = shapes[i].angle;
        const double length = shapes[i].length;
        bool taken = false;
        if (!sameAngle(angle, seedAngle, angleTolerance)) {
            if (debug) {
                trace("Not same angle " + formatDouble(angle) + "  <> " + formatDouble(seedAngle) +
                      " length " + formatDouble(seedLength));
            }
        } else if (double ratio = seedLength / length;
                   (ratio < 1 ? 1 / ratio : ratio) >= MAX_LENGTH_RATIO || length <= minBarLength ||
                   length >= maxBarLength) {
            if (debug) {
                trace("Not long enough " + formatDouble(length));
            }
        } else if (!isLevel(lastPerpendicular, *last, *objects[i]) &&
                   !isLevel(seedPerpendicular, seed, *objects[i])) {
            if (debug) {
                trace("Not aligned");
            }
        } else {
            taken = true;
        }
        if (taken) {
            last = objects[i].get();
            lastPerpendicular = last->getLine()->getPerpendicular(PERPENDICULAR_LENGTH);
            group.push_back(std::move(objects[i]));
        } else {
            shapes[kept] = shapes[i];
            objects[kept++] = std::move(objects[i]);
        }
    }
    objects.resize(kept);
    shapes.resize(kept);
    return group;
}

bool Barcode1DFinder::sameAngle(double a, double b, double tolerance) {
    if (std::abs(a - b) < tolerance) {
        return true;
    }
    double turnedA = a + 180;
    if (turnedA > 360) {
        turnedA -= 360;
    }
    if (std::abs(turnedA - b) < tolerance) {
        return true;
    }
    double turnedB = b + 180;
    if (turnedB > 360) {
        turnedB -= 360;
    }
    return std::abs(a - turnedB) < tolerance;
}

Barcode1DFinder::SortedBars Barcode1DFinder::sortAcross(ObjectList group) {
    // Distances from the image edge that the bars' perpendicular crosses most steeply: the
    // left edge for codes whose bars stand upright, the top edge for codes turned by 90
    // degrees. All bars lie on one side of it, so the distances order them across the code.
    const Line perpendicular = group.front()->getLine()->getPerpendicular(PERPENDICULAR_LENGTH);
    const long long k =
        std::llabs(static_cast<long long>(std::nearbyint(perpendicular.getAngle())) % 360);
    const bool nearHorizontal = k < 25 || k > 335 || (155 < k && k < 205);
    const Line reference = nearHorizontal ? Line(0, 0, 0, 1) : Line(0, 0, 1, 0);
    // The reference axis is chosen far from parallel to the perpendicular, so they cross.
    const Point origin = reference.intersect(perpendicular).value_or(Point());

    std::vector<double> distances;
    distances.reserve(group.size());
    for (const std::unique_ptr<ImageObject>& bar : group) {
        distances.push_back(bar->getLine()->distanceToPoint(origin));
    }
    std::vector<std::size_t> order(group.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return distances[a] < distances[b]; });

    SortedBars sorted;
    std::vector<double> keys;
    for (std::size_t index : order) {
        sorted.bars.push_back(std::move(group[index]));
        keys.push_back(distances[index]);
    }

    double minGap = barWidth(*sorted.bars.front()) * minGapFactor;
    if (minGap < MIN_CLOSE_DISTANCE) {
        minGap = MIN_CLOSE_DISTANCE;
    }
    // Of two bars closer than minGap the shorter one goes (the later one on equal lengths).
    for (std::size_t m = sorted.bars.size() - 1; m >= 1; --m) {
        const std::size_t v = m - 1;
        const double distance = keys[m] - keys[v];
        if (distance >= minGap) {
            continue;
        }
        std::size_t dropped = m;
        if (sorted.bars[v]->getAxisLength() < sorted.bars[m]->getAxisLength()) {
            dropped = v;
            if (debug) {
                trace("Removing bar, distance too small " + formatDouble(distance) + " < " +
                      formatDouble(minGap));
            }
        }
        sorted.bars.erase(sorted.bars.begin() + static_cast<std::ptrdiff_t>(dropped));
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    sorted.gaps.assign(sorted.bars.size(), 0.0);
    sorted.used.assign(sorted.bars.size(), false);
    return sorted;
}

void Barcode1DFinder::measureGaps(SortedBars& sorted) {
    for (std::size_t i = 0; i + 1 < sorted.bars.size(); ++i) {
        const Line& next = *sorted.bars[i + 1]->getLine();
        sorted.gaps[i + 1] = 0;
        sorted.gaps[i] = sorted.bars[i]->getLine()->distanceToPoint(Point(next.x1(), next.y1()));
    }
}

std::int32_t Barcode1DFinder::smallestGap(const SortedBars& sorted) {
    std::int32_t best = -1;
    double bestGap = NO_GAP_YET;
    for (std::size_t i = 0; i < sorted.gaps.size(); ++i) {
        if (!sorted.used[i] && sorted.gaps[i] > 0 && sorted.gaps[i] < bestGap) {
            bestGap = sorted.gaps[i];
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

std::vector<BarList> Barcode1DFinder::splitRuns(SortedBars& sorted) const {
    std::vector<BarList> runs;
    for (std::int32_t i0 = smallestGap(sorted); i0 != -1; i0 = smallestGap(sorted)) {
        const double limit = maxGapFactor * sorted.gaps[i0];
        std::int32_t begin = i0;
        while (begin > 0 && !sorted.used[begin - 1] && !(sorted.gaps[begin - 1] > limit)) {
            --begin;
        }
        std::int32_t end = i0;
        const auto count = static_cast<std::int32_t>(sorted.bars.size());
        while (end < count && !sorted.used[end]) {
            ++end;
            if (sorted.gaps[end - 1] > limit) {
                break;
            }
        }
        BarList run;
        for (std::int32_t i = begin; i < end; ++i) {
            sorted.used[i] = true;
            run.push_back(std::move(sorted.bars[i]));
        }
        // A short run's bars are destroyed with it; their marks keep them out of later
        // searches.
        if (run.size() >= static_cast<std::size_t>(minBars)) {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

void Barcode1DFinder::trace(const std::string& message) const {
    if (debug) {
        traceMessage(message);
    }
}

}  // namespace vorlinde
