#include "image/ScanLineReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlinde {
namespace {

// Pixels on each side over which the local darkest and lightest levels are taken.
constexpr std::size_t RANGE_RADIUS = 5;
// Where they differ by less, the line is flat (paper, noise, JPEG ringing) and has no edges.
constexpr int MIN_CONTRAST = 40;
// A slope peak is an edge when it is at least this steep (levels per pixel), which the
// noise of paper and of a camera's sensor rarely is once three rows are averaged...
constexpr int MIN_SLOPE = 3;
// ... and at least this share of the steepest slope within SLOPE_RADIUS pixels, so that the
// ripples beside a strong edge and the texture of a printed surface near the bars stay out.
// A narrow element blurred to a fifth of the full swing still passes.
constexpr double MIN_SLOPE_SHARE = 0.15;
constexpr std::size_t SLOPE_RADIUS = 10;
// An extreme counts once the line turns away from it by this share of the local swing, and
// by this many levels at least.
constexpr double MIN_TURN_SHARE = 0.12;
constexpr int MIN_TURN = 6;
// A space at least this many times the narrow elements around it is a quiet zone.
constexpr double QUIET_ZONE_FACTOR = 5.5;
// Elements on each side that tell the narrow element width.
constexpr std::size_t NEIGHBOURHOOD = 12;

// What one side of an element tells of the narrow element width: the lower quartile of
// widths[first .. last - 1] (the element at index count / 4 in ascending order), or nothing
// when there are fewer than four. Only its comparisons are needed, and a quartile compares
// by counting: it is at most v exactly when more than count / 4 of the widths are.
struct NarrowSide {
    bool known = false;     // four widths or more
    bool positive = false;  // the quartile is above 0
    bool small = false;     // QUIET_ZONE_FACTOR times the quartile is at most `width`
};

NarrowSide narrowSide(const std::vector<double>& widths, std::size_t first, std::size_t last,
                      double width) {
    const std::size_t count = last - first;
    NarrowSide side;
    if (count < 4) {
        return side;
    }
    std::size_t notPositive = 0;
    std::size_t narrowEnough = 0;
    for (std::size_t i = first; i < last; ++i) {
        notPositive += widths[i] <= 0 ? 1 : 0;
        narrowEnough += width >= QUIET_ZONE_FACTOR * widths[i] ? 1 : 0;
    }
    side.known = true;
    side.positive = notPositive <= count / 4;
    side.small = narrowEnough > count / 4;
    return side;
}

// The pick (the smaller or the larger) of the values within `radius` places of each (itself
// included), in time linear in the line: running picks from the start of each block of a
// window's length and from its end, as a window spans at most two blocks. `none` pads the
// ends and never wins a pick.
template <typename Value, typename Pick>
void nearbyPicks(const std::vector<Value>& values, std::size_t radius, Value none, Pick pick,
                 std::vector<Value>& picks) {
    const std::size_t window = 2 * radius + 1;
    const std::size_t count = values.size();
    const std::size_t size = count + window - 1;
    thread_local std::vector<Value> padded, fromStart, toEnd;
    padded.assign(size, none);
    std::copy(values.begin(), values.end(), padded.begin() + static_cast<std::ptrdiff_t>(radius));
    fromStart.resize(size);
    toEnd.resize(size);
    for (std::size_t blockStart = 0; blockStart < size; blockStart += window) {
        const std::size_t blockEnd = std::min(blockStart + window, size);
        fromStart[blockStart] = padded[blockStart];
        for (std::size_t j = blockStart + 1; j < blockEnd; ++j) {
            fromStart[j] = pick(fromStart[j - 1], padded[j]);
        }
        toEnd[blockEnd - 1] = padded[blockEnd - 1];
        for (std::size_t j = blockEnd - 1; j-- > blockStart;) {
            toEnd[j] = pick(toEnd[j + 1], padded[j]);
        }
    }
    picks.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Value k's window is padded[k .. k + window - 1].
        picks[k] = pick(toEnd[k], fromStart[k + window - 1]);
    }
}

// The smallest of the widths within NEIGHBOURHOOD elements of each. A quiet zone is at
// least QUIET_ZONE_FACTOR times a narrow width, which is never below this minimum: most
// elements are told apart from quiet zones by it alone.
void nearbyMinima(const std::vector<double>& widths, std::vector<double>& minima) {
    nearbyPicks(
        widths, NEIGHBOURHOOD, std::numeric_limits<double>::infinity(),
        [](double a, double b) { return std::min(a, b); }, minima);
}

// A space at least QUIET_ZONE_FACTOR times the narrow width around it, where the narrow
// width is the smaller quartile of the two sides, or the one side's that is above 0.
bool isQuietZone(const std::vector<double>& widths, std::size_t index) {
    const std::size_t first = index >= NEIGHBOURHOOD ? index - NEIGHBOURHOOD : 0;
    const std::size_t last = std::min(widths.size(), index + 1 + NEIGHBOURHOOD);
    const NarrowSide before = narrowSide(widths, first, index, widths[index]);
    const NarrowSide after = narrowSide(widths, index + 1, last, widths[index]);
    const bool beforeCounts = before.known && before.positive;
    const bool afterCounts = after.known && after.positive;
    if (beforeCounts && afterCounts) {
        return before.small || after.small;  // the smaller quartile is small enough
    }
    if (beforeCounts != afterCounts) {
        return beforeCounts ? before.small : after.small;
    }
    return false;
}

// The darkest (with `WithLows`) and the lightest of the levels within `radius` places of
// each (itself included). Lines come by the thousand and every edge rule asks for these, so
// sixteen windows are taken at a time: the extremes of 2 * radius + 1 shifted copies of the
// line. The line is padded with copies of its end levels, which leaves the windows at its
// ends as they are. The buffers serve every line of the thread.
template <bool WithLows>
void nearbyLevels(std::span<const std::uint8_t> levels, std::size_t radius,
                  std::vector<std::uint8_t>* lows, std::vector<std::uint8_t>& highs) {
    const std::size_t count = levels.size();
    if constexpr (WithLows) {
        lows->resize(count);
    }
    highs.resize(count);
    if (count == 0) {
        return;
    }
    const std::size_t window = 2 * radius + 1;
    thread_local std::vector<std::uint8_t> padded;
    const std::size_t size = count + window - 1;
    padded.resize(size);
    std::fill_n(padded.begin(), radius, levels.front());
    std::copy(levels.begin(), levels.end(), padded.begin() + static_cast<std::ptrdiff_t>(radius));
    std::fill(padded.begin() + static_cast<std::ptrdiff_t>(radius + count), padded.end(),
              levels.back());
    // Plain pointers: stores of bytes may alias anything, which would have the thread's
    // vectors looked up again at every store.
    const std::uint8_t* const source = padded.data();
    std::uint8_t* const lowest = WithLows ? lows->data() : nullptr;
    std::uint8_t* const highest = highs.data();
    std::size_t first = 0;
#if defined(__SSE2__)
    const auto load = [source](std::size_t j) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + j));
    };
    for (; first + 16 <= count; first += 16) {
        __m128i low = load(first);
        __m128i high = low;
        for (std::size_t k = 1; k < window; ++k) {
            const __m128i shifted = load(first + k);
            if constexpr (WithLows) {
                low = _mm_min_epu8(low, shifted);
            }
            high = _mm_max_epu8(high, shifted);
        }
        if constexpr (WithLows) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(lowest + first), low);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(highest + first), high);
    }
#endif
    for (std::size_t i = first; i < count; ++i) {
        // Level i's window is padded[i .. i + window - 1].
        const auto [low, high] = std::minmax_element(source + i, source + i + window);
        if constexpr (WithLows) {
            lowest[i] = *low;
        }
        highest[i] = *high;
    }
}

void nearbyExtremes(std::span<const std::uint8_t> levels, std::size_t radius,
                    std::vector<std::uint8_t>& lows, std::vector<std::uint8_t>& highs) {
    nearbyLevels<true>(levels, radius, &lows, highs);
}

// The lightest alone: the slope's peaks ask for the steepest slope near each, never the
// gentlest.
void nearbyHighs(std::span<const std::uint8_t> levels, std::size_t radius,
                 std::vector<std::uint8_t>& highs) {
    nearbyLevels<false>(levels, radius, nullptr, highs);
}

// Where no level lies MIN_CONTRAST below white, every window is flat: blank rows and
// columns of a screen end here.
bool hasContrast(std::span<const std::uint8_t> levels) {
    return std::any_of(levels.begin(), levels.end(),
                       [](std::uint8_t level) { return level <= 255 - MIN_CONTRAST; });
}

// Twice the level midway between the darkest and the lightest level near each pixel, or -1
// where the line is flat. A threshold of its own for each pixel follows uneven backgrounds
// and the smaller swing of narrow elements. Twice the level keeps it a whole number.
void localThresholds(std::span<const std::uint8_t> levels, std::vector<std::int16_t>& doubled) {
    const std::size_t count = levels.size();
    doubled.resize(count);
    if (!hasContrast(levels)) {
        std::fill(doubled.begin(), doubled.end(), -1);
        return;
    }
    thread_local std::vector<std::uint8_t> lows, highs;
    nearbyExtremes(levels, RANGE_RADIUS, lows, highs);
    for (std::size_t i = 0; i < count; ++i) {
        doubled[i] = highs[i] - lows[i] >= MIN_CONTRAST
                         ? static_cast<std::int16_t>(lows[i] + highs[i])
                         : std::int16_t{-1};
    }
}

}  // namespace

std::vector<ScanLineReader::Edge> ScanLineReader::findSlopePeaks(
    std::span<const std::uint8_t> levels) {
    std::vector<Edge> edges;
    findSlopePeaks(levels, edges);
    return edges;
}

void ScanLineReader::findSlopePeaks(std::span<const std::uint8_t> levels,
                                    std::vector<Edge>& edges) {
    edges.clear();
    if (levels.size() < 4) {
        return;
    }
    // Slope i lies between pixels i and i + 1, at position i + 1; its steepness is the
    // difference of the two levels, which a byte holds. The buffers serve every line of the
    // thread, and spans of them are held here: the loops would look the thread's vectors up
    // again after every store of a byte.
    const std::size_t count = levels.size() - 1;
    thread_local std::vector<std::uint8_t> steepness, steepest;
    steepness.resize(count);
    const std::span<std::uint8_t> steep(steepness);
    std::size_t i = 0;
#if defined(__SSE2__)
    const auto load = [](const std::uint8_t* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    for (; i + 16 <= count; i += 16) {
        const __m128i here = load(levels.data() + i);
        const __m128i next = load(levels.data() + i + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(steep.data() + i),
                         _mm_or_si128(_mm_subs_epu8(here, next), _mm_subs_epu8(next, here)));
    }
#endif
    for (; i < count; ++i) {
        steep[i] = static_cast<std::uint8_t>(std::abs(levels[i + 1] - levels[i]));
    }
    if (*std::max_element(steep.begin(), steep.end()) < MIN_SLOPE) {
        return;  // blank paper
    }
    // The steepest of the slopes within SLOPE_RADIUS of each.
    nearbyHighs(steepness, SLOPE_RADIUS, steepest);
    const std::span<const std::uint8_t> steepestNear(steepest);
    int lastSteepness = 0;
    // Slope i, a peak at least MIN_SLOPE steep: an edge when steep enough beside the
    // steepest near it.
    const auto peakAt = [&](std::size_t at) {
        const int before = steep[at - 1];
        const int here = steep[at];
        const int after = steep[at + 1];
        if (here < MIN_SLOPE_SHARE * steepestNear[at]) {
            return;
        }
        // The vertex of the parabola through the three slopes; `here` is the highest, so
        // the curvature is below 0 and the vertex within half a pixel.
        const double curvature = before - 2.0 * here + after;
        const double position = static_cast<double>(at) + 1 + 0.5 * (before - after) / curvature;
        const bool falling = levels[at + 1] < levels[at];
        if (!edges.empty() && edges.back().falling == falling) {
            // Two peaks the same way with no edge between: one edge, the steeper place.
            if (here > lastSteepness) {
                edges.back().position = position;
                lastSteepness = here;
            }
            return;
        }
        edges.push_back(Edge{position, falling});
        lastSteepness = here;
    };
    i = 1;
#if defined(__SSE2__)
    // Sixteen slopes at a time; only the peaks go on to the rest of the test, in order.
    const __m128i minSlope = _mm_set1_epi8(static_cast<char>(MIN_SLOPE));
    const auto atLeast = [](__m128i a, __m128i b) { return _mm_cmpeq_epi8(_mm_max_epu8(a, b), a); };
    for (; i + 17 <= count; i += 16) {
        const __m128i before = load(steep.data() + i - 1);
        const __m128i here = load(steep.data() + i);
        const __m128i after = load(steep.data() + i + 1);
        const __m128i peak =
            _mm_and_si128(_mm_and_si128(atLeast(here, before), atLeast(here, minSlope)),
                          _mm_andnot_si128(atLeast(after, here), _mm_set1_epi8(-1)));
        auto lanes = static_cast<unsigned>(_mm_movemask_epi8(peak));
        while (lanes != 0) {
            peakAt(i + static_cast<std::size_t>(std::countr_zero(lanes)));
            lanes &= lanes - 1;
        }
    }
#endif
    for (; i + 1 < count; ++i) {
        const int here = steep[i];
        if (here >= steep[i - 1] && here > steep[i + 1] && here >= MIN_SLOPE) {
            peakAt(i);
        }
    }
}

std::vector<ScanLineReader::Edge> ScanLineReader::findExtremaEdges(
    std::span<const std::uint8_t> levels) {
    std::vector<Edge> edges;
    findExtremaEdges(levels, edges);
    return edges;
}

void ScanLineReader::findExtremaEdges(std::span<const std::uint8_t> levels,
                                      std::vector<Edge>& edges) {
    edges.clear();
    if (!hasContrast(levels)) {
        return;  // every pair of extremes would be a ripple of flat paper
    }
    // The swing between the darkest and the lightest level near each pixel.
    thread_local std::vector<std::uint8_t> lows, highs;
    nearbyExtremes(levels, RANGE_RADIUS, lows, highs);
    // The extremes, alternately darkest and lightest: a point counts once the line has
    // turned away from it by MIN_TURN_SHARE of the local swing, which noise does not.
    struct Extreme {
        std::size_t at;
        bool lightest;
    };
    thread_local std::vector<Extreme> extremes;
    extremes.clear();
    const std::size_t count = levels.size();
    if (count < 3) {
        return;
    }
    // The turn each swing asks for, worked out once: a product of doubles per pixel of
    // every line showed in the profile.
    static const std::array<int, 256> turns = [] {
        std::array<int, 256> table{};
        for (std::size_t swing = 0; swing < table.size(); ++swing) {
            table[swing] = std::max(MIN_TURN, static_cast<int>(MIN_TURN_SHARE * swing));
        }
        return table;
    }();
    const std::span<const std::uint8_t> low(lows);
    const std::span<const std::uint8_t> high(highs);
    std::size_t candidate = 0;
    int direction = 0;  // +1 while rising towards a lightest point, -1 while falling
    for (std::size_t i = 1; i < count; ++i) {
        const int turn = turns[high[i] - low[i]];
        const int level = levels[i];
        const int held = levels[candidate];
        if (direction >= 0) {
            if (level > held) {
                candidate = i;
            } else if (held - level >= turn) {
                extremes.push_back({candidate, true});
                direction = -1;
                candidate = i;
            }
        }
        if (direction < 0) {
            if (level < levels[candidate]) {
                candidate = i;
            } else if (level - levels[candidate] >= turn) {
                extremes.push_back({candidate, false});
                direction = 1;
                candidate = i;
            }
        }
    }
    // The line ends on its last extreme's far side: the turn towards the end is one too.
    if (direction != 0) {
        extremes.push_back({candidate, direction > 0});
    }
    for (std::size_t k = 0; k + 1 < extremes.size(); ++k) {
        const std::size_t from = extremes[k].at;
        const std::size_t to = extremes[k + 1].at;
        if (high[from] - low[from] < MIN_CONTRAST && high[to] - low[to] < MIN_CONTRAST) {
            continue;  // a ripple of flat paper, not bars
        }
        // The first crossing of the level midway between the two extremes, found in whole
        // numbers (twice the levels against their sum) and placed in between in doubles.
        const int twiceMiddle = levels[from] + levels[to];
        const bool falling = extremes[k].lightest;
        for (std::size_t i = from; i < to; ++i) {
            const int twiceHere = 2 * levels[i] - twiceMiddle;
            const int twiceNext = 2 * levels[i + 1] - twiceMiddle;
            if ((twiceHere > 0) != (twiceNext > 0) || twiceNext == 0) {
                if (edges.empty() || edges.back().falling != falling) {
                    const double middle = twiceMiddle / 2.0;
                    const double here = levels[i] - middle;
                    const double next = levels[i + 1] - middle;
                    edges.push_back(
                        Edge{static_cast<double>(i) + 0.5 + here / (here - next), falling});
                }
                break;
            }
        }
    }
}

std::vector<ScanLineReader::Edge> ScanLineReader::findEdges(std::span<const std::uint8_t> levels) {
    std::vector<Edge> edges;
    findEdges(levels, edges);
    return edges;
}

void ScanLineReader::findEdges(std::span<const std::uint8_t> levels, std::vector<Edge>& edges) {
    thread_local std::vector<std::int16_t> doubled;
    localThresholds(levels, doubled);
    edges.clear();
    // The edge between pixels i and i + 1, if the line crosses the threshold there. The
    // threshold is the mean of the two pixels', (d[i] + d[i + 1]) / 4, so four times the
    // levels' distances from it are whole numbers.
    const auto edgeAt = [&](std::size_t i) {
        if (doubled[i] < 0 || doubled[i + 1] < 0) {
            return;
        }
        const int fourThresholds = doubled[i] + doubled[i + 1];
        const int here = 4 * levels[i] - fourThresholds;
        const int next = 4 * levels[i + 1] - fourThresholds;
        const bool falling = here > 0;
        if (falling == (next > 0)) {
            return;
        }
        if (!edges.empty() && edges.back().falling == falling) {
            return;  // the threshold moved under a slope; its first crossing stands
        }
        // Where the straight line between the two pixel centres crosses the threshold.
        edges.push_back(Edge{
            static_cast<double>(i) + 0.5 + static_cast<double>(here) / (here - next), falling});
    };
    const std::size_t count = levels.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight pixel pairs at a time; only where the line crosses are edges made, in order.
    const __m128i zero = _mm_setzero_si128();
    const __m128i none = _mm_set1_epi16(-1);
    for (; i + 9 <= count; i += 8) {
        const auto loadThresholds = [&](std::size_t j) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(doubled.data() + j));
        };
        const auto loadLevels = [&](std::size_t j) {
            return _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(levels.data() + j)), zero);
        };
        const __m128i thresholdsHere = loadThresholds(i);
        const __m128i thresholdsNext = loadThresholds(i + 1);
        const __m128i fourThresholds = _mm_add_epi16(thresholdsHere, thresholdsNext);
        const __m128i here = _mm_sub_epi16(_mm_slli_epi16(loadLevels(i), 2), fourThresholds);
        const __m128i next = _mm_sub_epi16(_mm_slli_epi16(loadLevels(i + 1), 2), fourThresholds);
        const __m128i valid = _mm_and_si128(_mm_cmpgt_epi16(thresholdsHere, none),
                                            _mm_cmpgt_epi16(thresholdsNext, none));
        const __m128i crossing = _mm_and_si128(
            valid, _mm_xor_si128(_mm_cmpgt_epi16(here, zero), _mm_cmpgt_epi16(next, zero)));
        auto lanes = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(crossing, zero)));
        while (lanes != 0) {
            edgeAt(i + static_cast<std::size_t>(std::countr_zero(lanes)));
            lanes &= lanes - 1;
        }
    }
#endif
    for (; i + 1 < count; ++i) {
        edgeAt(i);
    }
}

std::vector<ScanLineReader::Run> ScanLineReader::readLine(std::span<const std::uint8_t> levels,
                                                          int minBars, EdgeRule rule) {
    // Buffers kept for the thread's next line, as lines come by the thousand.
    thread_local std::vector<Edge> edges;
    thread_local std::vector<double> widths;
    thread_local std::vector<double> minima;
    if (rule == EdgeRule::SLOPE_PEAKS) {
        findSlopePeaks(levels, edges);
    } else if (rule == EdgeRule::EXTREMA) {
        findExtremaEdges(levels, edges);
    } else {
        findEdges(levels, edges);
    }
    std::vector<Run> runs;
    // Elements between consecutive edges; element k starts at edge k and is a bar when
    // that edge falls.
    widths.clear();
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        widths.push_back(edges[k + 1].position - edges[k].position);
    }
    const std::size_t minElements = static_cast<std::size_t>(std::max(minBars, 1)) * 2 - 1;
    std::size_t first = edges.empty() || edges[0].falling ? 0 : 1;
    auto close = [&](std::size_t end) {  // the run first .. end - 1, trimmed to end on a bar
        std::size_t last = end;
        if (last > first && !edges[last - 1].falling) {
            --last;
        }
        if (last > first && last - first >= minElements) {
            runs.push_back({VectorDouble(widths.begin() + static_cast<std::ptrdiff_t>(first),
                                         widths.begin() + static_cast<std::ptrdiff_t>(last)),
                            edges[first].position});
        }
    };
    nearbyMinima(widths, minima);
    for (std::size_t k = first; k < widths.size(); ++k) {
        if (!edges[k].falling && widths[k] >= QUIET_ZONE_FACTOR * minima[k] &&
            isQuietZone(widths, k)) {
            close(k);
            first = k + 1;
        }
    }
    close(widths.size());
    return runs;
}

}  // namespace vorlinde
