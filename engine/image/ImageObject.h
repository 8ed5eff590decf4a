#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Point.h"
#include "image/Line.h"

namespace vorlinde {

class Image;

// One 8-connected region of BLACK pixels: its pixel count, centroid, edge pixels, the pixel
// nearest to the image origin, and two lines fitted along its long direction. `line` joins
// the two edge pixels that best fit the region; `axis` stretches it to the region's ends,
// so pixelCount / axisLength is a bar's width in pixels.
class ImageObject {
  public:
    // Walks the region from `start`, which must be a BLACK pixel already marked visited.
    ImageObject(Image& image, const Point& start);

    // Fits `line` and `axis`; does nothing when they exist already. The image is not read.
    void computeAxis(const Image& image);
    void computeAxis();

    const Point& getStart() const { return start; }
    const Point& getCenter() const { return center; }
    int getPixelCount() const { return pixelCount; }
    // The fitted lines, nullptr before computeAxis.
    Line* getLine() { return line ? &*line : nullptr; }
    const Line* getLine() const { return line ? &*line : nullptr; }
    const Line* getAxis() const { return axis ? &*axis : nullptr; }
    double getAxisLength() const { return axisLength; }
    // The region's pixel nearest to (0, 0); the first one the walk reached among equals.
    const Point& getNearest() const { return nearest; }
    // The edge pixels, in the order the walk reached them.
    std::vector<Point> getBorder() const;

    // Whether other's centre lies within 0.4 axis lengths of the perpendicular through the
    // middle of this object's `line`. Needs computeAxis.
    bool isAlignedWith(const ImageObject& other) const;

    // Sum of the squared distances of the edge pixels from `line`. With a limit other than
    // -1 it stops as soon as the sum exceeds the limit and returns limit + 1.
    double squaredDistanceSum(const Line& fit, double limit) const;

    // The border's sums about the origin, from which its second moments about any anchor
    // follow exactly; the fit's own working values.
    struct BorderSums;

  private:
    // An edge pixel; thousands of regions keep theirs until the finder is done, so they
    // are stored as whole coordinates rather than as points.
    struct BorderPixel {
        std::int32_t x;
        std::int32_t y;
    };

    Point borderPoint(std::size_t i) const;
    void collectPixels(Image& image, const Point& seed);
    // Of the border pixels at the candidate indexes (in border order), the one whose line
    // from `anchor` (a whole number of 1/scale) leaves the smallest sum of squared edge
    // distances, the earlier one on ties; -1 when there is no candidate.
    int bestFittingEnd(const Point& anchor, std::int64_t scale, const std::vector<int>& candidates,
                       const BorderSums& sums) const;

    Point start;
    Point center;
    int pixelCount = 0;
    std::optional<Line> axis;
    std::optional<Line> line;
    std::vector<BorderPixel> border;
    double axisLength = 0;
    Point nearest{999999, 999999};
};

}  // namespace vorlinde
