#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/EngineTypes.h"

namespace vorlinde {

// Measures bars and spaces along one line of grey levels with sub-pixel edges.
//
// The bars reader measures the regions of a binarised picture, which fails when blur at
// 1.2 to 2 pixels per module merges neighbouring bars. Along a scan line the edges survive
// as peaks of the grey-level slope even where no threshold separates the elements: each
// edge is placed at its slope peak, refined between pixels by a parabola, and the distances
// between consecutive edges are the element widths. A line crosses slightly turned bars
// almost square, so a few degrees of turn cost nothing.
class ScanLineReader {
  public:
    // The width sequences (bar first, bar last, as the parsers take them) of the runs of
    // elements between quiet zones along `levels` (0 black, 255 white). Runs of fewer than
    // `minBars` bars are left out.
    struct Run {
        VectorDouble widths;
        double start;  // position of the first bar's leading edge along the line
    };
    static std::vector<Run> readLine(std::span<const std::uint8_t> levels, int minBars = 6);

    // The edges along the line: positions in pixels (pixel i covers i .. i + 1), alternating
    // between falling (light to dark) and rising.
    struct Edge {
        double position;
        bool falling;
    };
    static std::vector<Edge> findEdges(std::span<const std::uint8_t> levels);
    // The same into `edges`, whose memory is reused.
    static void findEdges(std::span<const std::uint8_t> levels, std::vector<Edge>& edges);
};

}  // namespace vorlinde
