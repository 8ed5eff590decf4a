#include "image/RegionSizes.h"

#include <bit>
#include <utility>

#include "image/Image.h"

namespace vorlinde {

namespace {

// The first x >= from whose bit is set (or clear, when `set` is false), or `end` when there
// is none before it.
int nextBit(const std::uint64_t* words, int from, int end, bool set) {
    while (from < end) {
        const std::uint64_t word = set ? words[from >> 6] : ~words[from >> 6];
        const std::uint64_t ahead = word >> (from & 63);
        if (ahead != 0) {
            const int found = from + std::countr_zero(ahead);
            return found < end ? found : end;
        }
        from = (from | 63) + 1;
    }
    return end;
}

bool firstInRowMajorOrder(const RegionSizes::Region& a, const RegionSizes::Region& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

std::optional<std::vector<RegionSizes::Region>> RegionSizes::of(const Image& image) {
    if (image.getHeight() > 0 && !image.blackRowBits(0)) {
        return std::nullopt;
    }
    return RegionSizes(image).measure();
}

std::vector<RegionSizes::Region> RegionSizes::measure() {
    std::vector<Run> above;
    std::vector<Run> runs;
    for (int y = 0; y < image.getHeight(); ++y) {
        readRuns(y, runs);
        joinRunsAbove(y, runs, above);
        std::swap(above, runs);
    }
    // A label's first run is its region's first pixel only when the label is a root, and
    // labels were made in row-major order of their first runs.
    std::vector<Region> regions;
    for (std::size_t label = 0; label < parent.size(); ++label) {
        if (parent[label] == static_cast<std::int32_t>(label)) {
            regions.push_back(firstPixel[label]);
        }
    }
    return regions;
}

void RegionSizes::readRuns(int y, std::vector<Run>& runs) const {
    runs.clear();
    const std::uint64_t* words = image.blackRowBits(y);
    const int width = image.getWidth();
    for (int x = nextBit(words, 0, width, true); x < width;) {
        const int end = nextBit(words, x, width, false);
        runs.push_back(Run{x, end - 1, -1});
        x = nextBit(words, end, width, true);
    }
}

void RegionSizes::joinRunsAbove(int y, std::vector<Run>& runs, const std::vector<Run>& above) {
    // Runs of neighbouring rows touch (8-connected) when their columns overlap or meet at a
    // corner. Both lists are in column order, so one sweep pairs them.
    std::size_t first = 0;
    for (Run& run : runs) {
        while (first < above.size() && above[first].last < run.first - 1) {
            ++first;
        }
        for (std::size_t i = first; i < above.size() && above[i].first <= run.last + 1; ++i) {
            run.label = run.label < 0 ? root(above[i].label) : join(run.label, above[i].label);
        }
        if (run.label < 0) {
            run.label = newLabel(run.first, y);
        }
        firstPixel[static_cast<std::size_t>(root(run.label))].pixels += run.last - run.first + 1;
    }
}

std::int32_t RegionSizes::newLabel(std::int32_t x, std::int32_t y) {
    const auto label = static_cast<std::int32_t>(parent.size());
    parent.push_back(label);
    firstPixel.push_back(Region{x, y, 0});
    return label;
}

std::int32_t RegionSizes::root(std::int32_t label) {
    while (parent[static_cast<std::size_t>(label)] != label) {
        // Path halving keeps the trees flat.
        std::int32_t& up = parent[static_cast<std::size_t>(label)];
        up = parent[static_cast<std::size_t>(up)];
        label = up;
    }
    return label;
}

std::int32_t RegionSizes::join(std::int32_t a, std::int32_t b) {
    std::int32_t rootA = root(a);
    std::int32_t rootB = root(b);
    if (rootA == rootB) {
        return rootA;
    }
    if (firstInRowMajorOrder(firstPixel[static_cast<std::size_t>(rootB)],
                             firstPixel[static_cast<std::size_t>(rootA)])) {
        std::swap(rootA, rootB);
    }
    parent[static_cast<std::size_t>(rootB)] = rootA;
    firstPixel[static_cast<std::size_t>(rootA)].pixels +=
        firstPixel[static_cast<std::size_t>(rootB)].pixels;
    return rootA;
}

}  // namespace vorlinde
