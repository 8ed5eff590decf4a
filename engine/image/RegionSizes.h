#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vorlinde {

class Image;

// The size of every 8-connected region of BLACK pixels of a binarised picture, found from
// the rows' runs of black bits without visiting pixel by pixel. The vectorizer uses it to
// walk only the regions it keeps: most black pixels of a screen lie in regions too small to
// keep (letters, punctuation, icons' details).
class RegionSizes {
  public:
    struct Region {
        // The region's first pixel in row-major order (topmost row, then leftmost column).
        std::int32_t x;
        std::int32_t y;
        std::int64_t pixels;
        // Its bounding box: columns left..right, rows y..bottom.
        std::int32_t left;
        std::int32_t right;
        std::int32_t bottom;
    };

    // Every region, in row-major order of their first pixels; nothing when the picture does
    // not keep its pixels as bits (it holds other colours than BLACK and WHITE).
    static std::optional<std::vector<Region>> of(const Image& image);

  private:
    // A run of black pixels first..last of one row, with its provisional region label.
    struct Run {
        std::int32_t first;
        std::int32_t last;
        std::int32_t label;
    };

    explicit RegionSizes(const Image& picture) : image(picture) {}
    std::vector<Region> measure();
    void readRuns(int y, std::vector<Run>& runs) const;
    void joinRunsAbove(int y, std::vector<Run>& runs, const std::vector<Run>& above);
    std::int32_t newLabel(std::int32_t x, std::int32_t y);
    std::int32_t root(std::int32_t label);
    // Joins the regions of the two labels; returns the joint root.
    std::int32_t join(std::int32_t a, std::int32_t b);

    const Image& image;
    // Union-find over labels. A root's entry of `firstPixel` holds its region's first pixel
    // and size; the root whose first pixel comes first in row-major order stays the root of
    // a join.
    std::vector<std::int32_t> parent;
    std::vector<Region> firstPixel;
};

}  // namespace vorlinde
