#include "image/RegionSizes.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "image/Image.h"

namespace vorlinde {

namespace {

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
    // A word at a time: a run starts at a set bit whose left neighbour (the bit below it,
    // or the previous word's top bit) is clear, and ends at a set bit whose right neighbour
    // is clear. Starts and ends alternate, so they pair up in order; a run still open at a
    // word's end carries over. The bits past the row's end are clear, so every run ends.
    runs.clear();
    const std::uint64_t* words = image.blackRowBits(y);
    const std::size_t count = (static_cast<std::size_t>(image.getWidth()) + 63) / 64;
    std::int32_t openFirst = -1;
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t word = words[i];
        if (word == 0) {
            previous = 0;
            continue;
        }
        const std::uint64_t next = i + 1 < count ? words[i + 1] : 0;
        std::uint64_t starts = word & ~((word << 1) | (previous >> 63));
        std::uint64_t ends = word & ~((word >> 1) | (next << 63));
        previous = word;
        const auto base = static_cast<std::int32_t>(i * 64);
        if (openFirst >= 0) {
            if (ends == 0) {
                continue;
            }
            runs.push_back(Run{openFirst, base + std::countr_zero(ends), -1});
            ends &= ends - 1;
            openFirst = -1;
        }
        while (starts != 0) {
            const std::int32_t first = base + std::countr_zero(starts);
            starts &= starts - 1;
            if (ends == 0) {
                openFirst = first;
                break;
            }
            runs.push_back(Run{first, base + std::countr_zero(ends), -1});
            ends &= ends - 1;
        }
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
        Region& region = firstPixel[static_cast<std::size_t>(root(run.label))];
        region.pixels += run.last - run.first + 1;
        region.left = std::min(region.left, run.first);
        region.right = std::max(region.right, run.last);
        region.bottom = y;
    }
}

std::int32_t RegionSizes::newLabel(std::int32_t x, std::int32_t y) {
    const auto label = static_cast<std::int32_t>(parent.size());
    parent.push_back(label);
    firstPixel.push_back(Region{x, y, 0, x, x, y});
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
    Region& joint = firstPixel[static_cast<std::size_t>(rootA)];
    const Region& joined = firstPixel[static_cast<std::size_t>(rootB)];
    joint.pixels += joined.pixels;
    joint.left = std::min(joint.left, joined.left);
    joint.right = std::max(joint.right, joined.right);
    joint.bottom = std::max(joint.bottom, joined.bottom);
    return rootA;
}

}  // namespace vorlinde
