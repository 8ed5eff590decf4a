#include "image/ScanLineReader.h"

#include <algorithm>
#include <cstdlib>

namespace vorlinde {
namespace {

// Pixels on each side over which the local darkest and lightest levels are taken.
constexpr int RANGE_RADIUS = 5;
// Where they differ by less, the line is flat (paper, noise, JPEG ringing) and has no edges.
constexpr int MIN_CONTRAST = 40;
// A space at least this many times the narrow elements around it is a quiet zone.
constexpr double QUIET_ZONE_FACTOR = 5.5;
// Elements on each side that tell the narrow element width.
constexpr int NEIGHBOURHOOD = 12;

// The width of a narrow element among `widths`: the lower quartile; 0 when too few.
double narrowWidth(std::vector<double> widths) {
    if (widths.size() < 4) {
        return 0;
    }
    const auto quartile = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 4);
    std::nth_element(widths.begin(), quartile, widths.end());
    return *quartile;
}

bool isQuietZone(const std::vector<double>& widths, std::size_t index) {
    const std::size_t first = index >= NEIGHBOURHOOD ? index - NEIGHBOURHOOD : 0;
    const std::size_t last = std::min(widths.size(), index + 1 + NEIGHBOURHOOD);
    const double before =
        narrowWidth(std::vector<double>(widths.begin() + static_cast<std::ptrdiff_t>(first),
                                        widths.begin() + static_cast<std::ptrdiff_t>(index)));
    const double after =
        narrowWidth(std::vector<double>(widths.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                        widths.begin() + static_cast<std::ptrdiff_t>(last)));
    double narrow = before > 0 && after > 0 ? std::min(before, after) : std::max(before, after);
    return narrow > 0 && widths[index] >= QUIET_ZONE_FACTOR * narrow;
}

// Midway between the darkest and the lightest level near each pixel, or -1 where the line
// is flat. A threshold of its own for each pixel follows uneven backgrounds and the smaller
// swing of narrow elements.
std::vector<double> localThresholds(std::span<const std::uint8_t> levels) {
    const std::size_t count = levels.size();
    std::vector<double> thresholds(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = i >= RANGE_RADIUS ? i - RANGE_RADIUS : 0;
        const std::size_t to = std::min(count, i + RANGE_RADIUS + 1);
        const auto [low, high] =
            std::minmax_element(levels.begin() + static_cast<std::ptrdiff_t>(from),
                                levels.begin() + static_cast<std::ptrdiff_t>(to));
        if (*high - *low >= MIN_CONTRAST) {
            thresholds[i] = (*low + *high) / 2.0;
        }
    }
    return thresholds;
}

}  // namespace

std::vector<ScanLineReader::Edge> ScanLineReader::findEdges(std::span<const std::uint8_t> levels) {
    const std::vector<double> thresholds = localThresholds(levels);
    std::vector<Edge> edges;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        if (thresholds[i] < 0 || thresholds[i + 1] < 0) {
            continue;
        }
        const double threshold = (thresholds[i] + thresholds[i + 1]) / 2;
        const double here = levels[i] - threshold;
        const double next = levels[i + 1] - threshold;
        const bool falling = here > 0;
        if (falling == (next > 0)) {
            continue;
        }
        // Where the straight line between the two pixel centres crosses the threshold.
        const Edge edge{static_cast<double>(i) + 0.5 + here / (here - next), falling};
        if (!edges.empty() && edges.back().falling == falling) {
            continue;  // the threshold moved under a slope; its first crossing stands
        }
        edges.push_back(edge);
    }
    return edges;
}

std::vector<ScanLineReader::Run> ScanLineReader::readLine(std::span<const std::uint8_t> levels,
                                                          int minBars) {
    const std::vector<Edge> edges = findEdges(levels);
    std::vector<Run> runs;
    // Elements between consecutive edges; element k starts at edge k and is a bar when
    // that edge falls.
    std::vector<double> widths;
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
    for (std::size_t k = first; k < widths.size(); ++k) {
        if (!edges[k].falling && isQuietZone(widths, k)) {
            close(k);
            first = k + 1;
        }
    }
    close(widths.size());
    return runs;
}

}  // namespace vorlinde
