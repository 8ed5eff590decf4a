#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/EngineTypes.h"

namespace vorlinde {

// Measures bars and spaces along one line of grey levels with sub-pixel edges.
//
// The bars reader measures the regions of a binarised picture, which fails when blur at
// 1.2 to 2 pixels per module merges neighbouring bars. Along a scan line each pixel has a
// threshold of its own, midway between the darkest and the lightest levels near it, which
// follows the smaller swing of narrow elements: each edge is placed where the line crosses
// it, between pixels by straight-line interpolation, and the distances between consecutive
// edges are the element widths. A line crosses slightly turned bars almost square, so a few
// degrees of turn cost nothing.
//
// Photographs blur more: at three pixels per module out of focus, a narrow space between
// two bars no longer rises to any threshold between the bars' and the spaces' levels, and
// the crossings merge the three elements into one. Its two edges still bend the line, so
// the second rule places edges at the peaks of the slope, as the peers' edge detectors do.
class ScanLineReader {
  public:
    // How edges are placed along a line.
    enum class EdgeRule {
        // Where the line crosses the level midway between the darkest and the lightest
        // levels near it: exact on the sharp edges of screens.
        CROSSINGS,
        // Where the slope between neighbouring pixels peaks: the edges of blurred narrow
        // elements too, at the cost of the small noise of flat paper, which sharp edges need
        // not bear.
        SLOPE_PEAKS,
        // Midway between each darkest and lightest point of the line and the next: a
        // narrow element that blur and a coarse pixel grid took to a shallow dip, never
        // crossing the level between its neighbourhood's extremes, still has its own
        // extremes.
        EXTREMA,
    };

    // The width sequences (bar first, bar last, as the parsers take them) of the runs of
    // elements between quiet zones along `levels` (0 black, 255 white). Runs of fewer than
    // `minBars` bars are left out.
    struct Run {
        VectorDouble widths;
        double start;  // position of the first bar's leading edge along the line
    };
    static std::vector<Run> readLine(std::span<const std::uint8_t> levels, int minBars = 6,
                                     EdgeRule rule = EdgeRule::CROSSINGS);

    // The edges along the line: positions in pixels (pixel i covers i .. i + 1), alternating
    // between falling (light to dark) and rising.
    struct Edge {
        double position;
        bool falling;
    };
    static std::vector<Edge> findEdges(std::span<const std::uint8_t> levels);
    // The same into `edges`, whose memory is reused.
    static void findEdges(std::span<const std::uint8_t> levels, std::vector<Edge>& edges);
    // The edges by the slope's peaks (EdgeRule::SLOPE_PEAKS), alternating as findEdges's.
    static std::vector<Edge> findSlopePeaks(std::span<const std::uint8_t> levels);
    static void findSlopePeaks(std::span<const std::uint8_t> levels, std::vector<Edge>& edges);
    // The edges midway between consecutive extremes (EdgeRule::EXTREMA).
    static std::vector<Edge> findExtremaEdges(std::span<const std::uint8_t> levels);
    static void findExtremaEdges(std::span<const std::uint8_t> levels, std::vector<Edge>& edges);
};

}  // namespace vorlinde
