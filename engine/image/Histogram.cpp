/*
 * Holds 256 grey-level counts, taken from an Image or given directly, and derives from them the
 * isodata threshold and a stretch range clipped by 5 per cent at each end. stretchContrast turns
 * that range into a 256-entry table and hands it to the writable image's mapChannels, so only the
 * Image& constructor allows it. countLevels adds one buffer of levels into a counts array.
 */
#include "image/Histogram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/BoxedDouble.h"
#include "image/Image.h"

namespace vorlinde {

namespace {

constexpr int LEVELS = 256;
constexpr int MAX_THRESHOLD_ROUNDS = 40;

}  // namespace

Histogram::Histogram(const Image& image)
    : counts(image.countGrayLevels()), source(&image), writable(nullptr) {}

Histogram::Histogram(const std::array<std::int64_t, 256>& levelCounts)
    : counts(levelCounts), source(nullptr), writable(nullptr) {}

void Histogram::countLevels(const std::uint8_t* levels, std::size_t count,
                            std::array<std::int64_t, 256>& counts) {
    // Four tables, so that runs of one level (a white screen) do not wait on each other's
    // increments.
    std::array<std::array<std::uint32_t, LEVELS>, 4> partial{};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        ++partial[0][levels[i]];
        ++partial[1][levels[i + 1]];
        ++partial[2][levels[i + 2]];
        ++partial[3][levels[i + 3]];
    }
    // The last count % 4 levels all go to the first table.
    for (; i < count; ++i) {
        ++partial[0][levels[i]];
    }
    for (std::size_t level = 0; level < LEVELS; ++level) {
        counts[level] += std::int64_t{partial[0][level]} + partial[1][level] + partial[2][level] +
                         partial[3][level];
    }
}

// Reuses the counting constructor, then records the image as writable; the const overload leaves
// it null.
Histogram::Histogram(Image& image) : Histogram(static_cast<const Image&>(image)) {
    writable = &image;
}

int Histogram::getThreshold() const {
    // The mean of an empty class is the current threshold itself, so no division by zero.
    auto classMean = [this](int from, int to, std::int64_t fallback) {
        double levelSum = 0;
        std::int64_t pixels = 0;
        for (int level = from; level < to; ++level) {
            levelSum += static_cast<double>(level) *
                        static_cast<double>(counts[static_cast<std::size_t>(level)]);
            pixels += counts[static_cast<std::size_t>(level)];
        }
        return pixels == 0 ? static_cast<double>(fallback) : levelSum / static_cast<double>(pixels);
    };
    std::int64_t threshold = 128;
    std::int64_t previous = 0;
    int rounds = 0;
    // Each round splits at the current threshold and takes the rounded midpoint of the two class
    // means. Half the pixels at 0 and half at 200: split 128 gives means 0 and 200, so 100; split
    // 100 gives 100 again and the loop stops.
    while (threshold != previous) {
        ++rounds;
        previous = threshold;
        const int split = static_cast<int>(previous);
        const double lower = classMean(0, split, previous);
        const double upper = classMean(split, LEVELS, previous);
        threshold = static_cast<std::int64_t>(roundHalfEven((lower + upper) / 2));
        // Checked after the new value is stored, so an unconverged threshold from the last round
        // is returned.
        if (rounds > MAX_THRESHOLD_ROUNDS) {
            break;
        }
    }
    return static_cast<int>(threshold);
}

Histogram::StretchRange Histogram::stretchRange() const {
    std::int64_t pixels = 0;
    for (std::int64_t count : counts) {
        pixels += count;
    }
    // Five per cent of the pixel count, rounded half to even: 1000 pixels give a cut of 50.
    const double cut = roundHalfEven(static_cast<double>(pixels * 10) / 200.0);

    int low = 0;
    std::int64_t total = counts[0];
    // low becomes the first level at which the running count from the bottom exceeds the cut:
    // counts 30 and 30 at levels 0 and 1 against a cut of 50 give low 1. With no pixels the cut is
    // 0, low climbs to 255 and high falls to 0, so the range is empty.
    while (static_cast<double>(total) <= cut && low < LEVELS - 1) {
        ++low;
        total += counts[static_cast<std::size_t>(low)];
    }
    int high = LEVELS - 1;
    total = counts[LEVELS - 1];
    while (static_cast<double>(total) <= cut && high > 0) {
        --high;
        total += counts[static_cast<std::size_t>(high)];
    }
    return {low, high};
}

bool Histogram::stretchMapsColours() const {
    const StretchRange range = stretchRange();
    return range.high > range.low;
}

void Histogram::stretchContrast() {
    if (!writable) {
        throw std::logic_error("Histogram::stretchContrast needs a writable image");
    }
    const auto [low, high] = stretchRange();
    // Matches stretchMapsColours: an empty range maps nothing.
    if (high <= low) {
        return;
    }

    // The factor is 256, not 255: levels at and just below `high` reach 255 through the clamp.
    std::array<std::uint8_t, LEVELS> table{};
    for (int level = 0; level < LEVELS; ++level) {
        // With low 20 and high 220, level 120 becomes 128, level 10 falls below zero and clamps to
        // 0, and level 220 reaches 256 and clamps to 255.
        const double stretched =
            roundHalfEven(static_cast<double>((level - low) * 256) / (high - low));
        table[static_cast<std::size_t>(level)] =
            static_cast<std::uint8_t>(std::clamp(stretched, 0.0, 255.0));
    }
    // Every channel of every pixel goes through the same table.
    writable->mapChannels(table);
}

}  // namespace vorlinde
