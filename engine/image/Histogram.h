#pragma once

#include <array>
#include <cstdint>

namespace vorlinde {

class Image;

// The grey-level counts of a picture, with the isodata threshold and the linear contrast
// stretch. Short-lived: build it, use one operation, drop it; it does not follow later
// changes to the picture.
class Histogram {
  public:
    // Counts the grey level of every pixel. The stretch writes back into `image`.
    explicit Histogram(Image& image);
    // Counts only; stretchContrast on such a histogram throws std::logic_error.
    explicit Histogram(const Image& image);
    // The histogram of the given counts, without a picture (no stretch either).
    explicit Histogram(const std::array<std::int64_t, 256>& levelCounts);

    // Adds the grey levels levels[0..count-1] to `counts`.
    static void countLevels(const std::uint8_t* levels, std::size_t count,
                            std::array<std::int64_t, 256>& counts);

    // Number of pixels of the grey level 0..255.
    std::int64_t getCount(int level) const { return counts.at(static_cast<std::size_t>(level)); }

    // The iterative (isodata) threshold: 128 for an empty picture, at most 41 rounds.
    int getThreshold() const;

    // Stretches the picture's colours linearly, clipping 5 per cent of the pixels at each
    // end; each channel goes through the same table. A picture whose clipped range is empty
    // (a single grey level, no pixels) is left unchanged.
    void stretchContrast();
    // Whether stretchContrast would map the colours at all: false exactly when the clipped
    // range is empty, as for a white screen whose darker pixels are fewer than the clipped
    // 5 per cent. (A mapping may still happen to leave every colour as it was.)
    bool stretchMapsColours() const;

  private:
    // The clipped range [low, high] of the stretch; empty when high <= low.
    struct StretchRange {
        int low;
        int high;
    };
    StretchRange stretchRange() const;

    std::array<std::int64_t, 256> counts{};
    const Image* source;
    Image* writable;
};

}  // namespace vorlinde
