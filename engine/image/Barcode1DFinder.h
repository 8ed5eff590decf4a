#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/Barcode1DObject.h"
#include "image/Image.h"
#include "image/ImageObject.h"
#include "image/VectorizedImage.h"

namespace vorlinde {

// Groups the fitted regions of a vectorised picture into barcode candidates: runs of at
// least six bars of one direction, comparable length and level position, evenly spaced.
//
// Each round takes the first remaining region as a seed, gathers the regions that look like
// further bars of the same code, orders them across the bars, drops bars that lie too close
// to a neighbour, and cuts the ordered bars into runs around the smallest gaps.
class Barcode1DFinder {
  public:
    using CandidateList = std::vector<std::unique_ptr<Barcode1DObject>>;
    using ObjectList = std::vector<std::unique_ptr<ImageObject>>;

    // Limits from the engine configuration.
    Barcode1DFinder();

    // The candidates, in the order of their seeds and, within a group, of their runs.
    // Consumes the vectorised image's objects: each one moves into a candidate or is
    // destroyed. The picture is not read.
    CandidateList find(VectorizedImage& vectorized, const Image& image);

    // Whether two directions (degrees) differ by less than `tolerance`, also when one of
    // them points the opposite way.
    static bool sameAngle(double a, double b, double tolerance);

    double getMinGapFactor() const { return minGapFactor; }
    std::int32_t getMinBars() const { return minBars; }
    std::int32_t getMinBarLength() const { return minBarLength; }
    std::int32_t getMaxBarLength() const { return maxBarLength; }
    std::int32_t getMaxGapFactor() const { return maxGapFactor; }
    std::int32_t getAngleTolerance() const { return angleTolerance; }

  private:
    // Bars ordered across the code with the working values of the run search: the gap to
    // the next bar and whether a run has taken the bar.
    struct SortedBars {
        ObjectList bars;
        std::vector<double> gaps;
        std::vector<bool> used;
    };

    // Takes out of `objects` the seed (objects[first], after dropping unsuitable seeds) and
    // the remaining objects that look like further bars of its code. `first` advances past
    // dropped seeds; taken objects are removed, the others keep their order.
    // `shapes` holds each object's angle and length at the same index, kept in step: the
    // group search compares every remaining object with the seed, and a list of plain
    // values reads much faster than the objects spread over memory.
    struct Shape {
        double angle;
        double length;
    };
    ObjectList collectGroup(ObjectList& objects, std::vector<Shape>& shapes, std::size_t& first);
    bool isAlignedBar(const ImageObject& candidate, const ImageObject& seed,
                      const ImageObject& last) const;
    SortedBars sortAcross(ObjectList group);
    static void measureGaps(SortedBars& sorted);
    std::vector<BarList> splitRuns(SortedBars& sorted) const;
    static std::int32_t smallestGap(const SortedBars& sorted);

    // Regions that can neither join a group nor pass as a seed only cost time; they are
    // dropped up front unless the trace would have reported them.
    void dropUnsuitableLengths(ObjectList& objects) const;
    bool fitsAsSeed(const ImageObject& object) const;
    void trace(const std::string& message) const;

    double minGapFactor = 0.5;
    bool debug;
    std::int32_t minBars = 6;
    std::int32_t minBarLength;
    std::int32_t maxBarLength;
    std::int32_t maxGapFactor = 6;
    std::int32_t angleTolerance = 5;
};

}  // namespace vorlinde
