#include "symbologies/EANUPCCharacterReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "symbologies/EANTables.h"

namespace vorlinde {
namespace {

constexpr std::size_t CHARACTER_ELEMENTS = 4;
constexpr double CHARACTER_MODULES = 7;
// A character's width may differ from seven of the symbol's mean modules by this proportion.
constexpr double MAX_CHARACTER_SCALE_DEVIATION = 0.25;

// The parts of a symbol in reading order: a guard of that many one-module elements, or
// CHARACTER for four elements of seven modules.
constexpr int CHARACTER = 0;

struct Layout {
    std::span<const int> parts;
    double modules;
};

constexpr std::array EAN13_PARTS{3,         CHARACTER, CHARACTER, CHARACTER, CHARACTER,
                                 CHARACTER, CHARACTER, 5,         CHARACTER, CHARACTER,
                                 CHARACTER, CHARACTER, CHARACTER, CHARACTER, 3};
constexpr std::array EAN8_PARTS{3,         CHARACTER, CHARACTER, CHARACTER, CHARACTER, 5,
                                CHARACTER, CHARACTER, CHARACTER, CHARACTER, 3};
// UPC-E ends with a guard of six elements; a line may cross it either way.
constexpr std::array UPCE_PARTS{3,         CHARACTER, CHARACTER, CHARACTER,
                                CHARACTER, CHARACTER, CHARACTER, 6};
constexpr std::array UPCE_REVERSED_PARTS{6,         CHARACTER, CHARACTER, CHARACTER,
                                         CHARACTER, CHARACTER, CHARACTER, 3};

constexpr std::array LAYOUTS{Layout{EAN13_PARTS, 95}, Layout{EAN8_PARTS, 67},
                             Layout{UPCE_PARTS, 51}, Layout{UPCE_REVERSED_PARTS, 51}};

std::size_t elementCount(const Layout& layout) {
    std::size_t count = 0;
    for (int part : layout.parts) {
        count += part == CHARACTER ? CHARACTER_ELEMENTS : static_cast<std::size_t>(part);
    }
    return count;
}

using Pattern = std::array<int, CHARACTER_ELEMENTS>;

// Every character's module widths, whatever its set: a line read backwards turns the
// patterns of one set into those of the other, so both serve both halves.
std::vector<Pattern> allPatterns() {
    std::vector<Pattern> patterns;
    for (const PatternTable10* set : {&setA, &setB}) {
        for (const auto& row : *set) {
            Pattern pattern{};
            for (std::size_t i = 0; i < CHARACTER_ELEMENTS; ++i) {
                pattern[i] = row[1][i] - '0';
            }
            patterns.push_back(pattern);
        }
    }
    return patterns;
}

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = allPatterns();
    return all;
}

// The edges of a symbol whose module position the layout fixes whatever the digits: those
// of the guards and the characters' first and last edges.
struct KnownEdge {
    double position;  // pixels from the first bar's leading edge
    double module;    // modules from the same
};

// A straight line from module positions to pixels, fitted by least squares.
struct Grid {
    double offset;
    double module;

    double at(double modulePosition) const { return offset + module * modulePosition; }
};

// The grid through the known edges within WINDOW_MODULES of `centre` (in modules): a
// snapped edge is off by up to half a pixel, the fit through several such edges by much
// less, and a window rather than the whole symbol follows a symbol that a photograph
// shows a little wider at one end.
constexpr double WINDOW_MODULES = 16;

std::optional<Grid> localGrid(const std::vector<KnownEdge>& known, double centre) {
    double count = 0;
    double meanModule = 0;
    double meanPosition = 0;
    for (const KnownEdge& edge : known) {
        if (std::abs(edge.module - centre) <= WINDOW_MODULES) {
            ++count;
            meanModule += edge.module;
            meanPosition += edge.position;
        }
    }
    if (count < 2) {
        return std::nullopt;
    }
    meanModule /= count;
    meanPosition /= count;
    double covariance = 0;
    double variance = 0;
    for (const KnownEdge& edge : known) {
        if (std::abs(edge.module - centre) <= WINDOW_MODULES) {
            covariance += (edge.module - meanModule) * (edge.position - meanPosition);
            variance += (edge.module - meanModule) * (edge.module - meanModule);
        }
    }
    if (variance <= 0 || covariance <= 0) {
        return std::nullopt;
    }
    const double module = covariance / variance;
    return Grid{meanPosition - module * meanModule, module};
}

// The pattern whose three inner edges lie nearest (least squares) to where the grid puts
// them, and the largest of its residuals in modules. `edges` are the character's five
// edges, `first` its first edge's module position.
struct Match {
    const Pattern* pattern;
    double largestResidual;
};

Match matchCharacter(std::span<const double> edges, double first, const Grid& grid) {
    Match best{nullptr, 0};
    double bestSquares = std::numeric_limits<double>::infinity();
    for (const Pattern& pattern : patterns()) {
        double squares = 0;
        double largest = 0;
        double modulePosition = first;
        for (std::size_t i = 1; i < CHARACTER_ELEMENTS; ++i) {
            modulePosition += pattern[i - 1];
            const double residual = edges[i] - grid.at(modulePosition);
            squares += residual * residual;
            largest = std::max(largest, std::abs(residual));
        }
        if (squares < bestSquares) {
            bestSquares = squares;
            best = {&pattern, largest / grid.module};
        }
    }
    return best;
}

bool guardFits(std::span<const double> widths, double module) {
    return std::all_of(widths.begin(), widths.end(), [module](double width) {
        return width >= EANUPCCharacterReader::MIN_GUARD_MODULE * module &&
               width <= EANUPCCharacterReader::MAX_GUARD_MODULE * module;
    });
}

bool characterWidthFits(std::span<const double> widths, double module) {
    double width = 0;
    for (double element : widths) {
        width += element;
    }
    return std::abs(width / (CHARACTER_MODULES * module) - 1) <= MAX_CHARACTER_SCALE_DEVIATION;
}

// The edges' positions, and those of them the layout fixes with their module positions;
// nothing when a guard or a character's width is out of shape.
struct Edges {
    std::vector<double> positions;
    std::vector<KnownEdge> known;
};

std::optional<Edges> edgesOf(const VectorDouble& widths, const Layout& layout, double module) {
    Edges edges;
    edges.positions.push_back(0);
    for (double width : widths) {
        edges.positions.push_back(edges.positions.back() + width);
    }
    std::size_t next = 0;
    double modulePosition = 0;
    edges.known.push_back({0, 0});
    for (int part : layout.parts) {
        const std::size_t count =
            part == CHARACTER ? CHARACTER_ELEMENTS : static_cast<std::size_t>(part);
        const std::span<const double> elements(widths.data() + next, count);
        if (part == CHARACTER) {
            if (!characterWidthFits(elements, module)) {
                return std::nullopt;
            }
            next += count;
            modulePosition += CHARACTER_MODULES;
            edges.known.push_back({edges.positions[next], modulePosition});
            continue;
        }
        if (!guardFits(elements, module)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < count; ++i) {
            ++next;
            ++modulePosition;
            edges.known.push_back({edges.positions[next], modulePosition});
        }
    }
    return edges;
}

// Every edge with its module position, the characters' inner edges placed by `chosen`
// (one pattern per character, in order).
std::vector<KnownEdge> placeAllEdges(const std::vector<double>& positions, const Layout& layout,
                                     const std::vector<const Pattern*>& chosen) {
    std::vector<KnownEdge> all{{positions[0], 0}};
    std::size_t next = 0;
    std::size_t character = 0;
    double modulePosition = 0;
    for (int part : layout.parts) {
        if (part != CHARACTER) {
            for (int i = 0; i < part; ++i) {
                all.push_back({positions[++next], ++modulePosition});
            }
            continue;
        }
        for (int modules : *chosen[character++]) {
            modulePosition += modules;
            all.push_back({positions[++next], modulePosition});
        }
    }
    return all;
}

// The pattern of each character, matched on the grid that `known` gives around it; with
// `strict`, nothing when a character's best pattern misses an edge by more than
// MAX_EDGE_RESIDUAL.
std::optional<std::vector<const Pattern*>> matchCharacters(const std::vector<double>& positions,
                                                           const Layout& layout,
                                                           const std::vector<KnownEdge>& known,
                                                           bool strict) {
    std::vector<const Pattern*> chosen;
    std::size_t next = 0;
    double modulePosition = 0;
    for (int part : layout.parts) {
        if (part != CHARACTER) {
            next += static_cast<std::size_t>(part);
            modulePosition += part;
            continue;
        }
        const std::optional<Grid> grid = localGrid(known, modulePosition + CHARACTER_MODULES / 2);
        if (!grid) {
            return std::nullopt;
        }
        const Match match = matchCharacter(
            std::span(positions).subspan(next, CHARACTER_ELEMENTS + 1), modulePosition, *grid);
        if (strict && match.largestResidual > EANUPCCharacterReader::MAX_EDGE_RESIDUAL) {
            return std::nullopt;
        }
        chosen.push_back(match.pattern);
        next += CHARACTER_ELEMENTS;
        modulePosition += CHARACTER_MODULES;
    }
    return chosen;
}

// Whether every edge the layout fixes lies within MAX_EDGE_RESIDUAL modules of the grid
// around it: guards whose elements are each about a module wide but do not line up with
// the characters' edges are no guards.
bool knownEdgesFit(const std::vector<KnownEdge>& known, const std::vector<KnownEdge>& all) {
    return std::all_of(known.begin(), known.end(), [&all](const KnownEdge& edge) {
        const std::optional<Grid> grid = localGrid(all, edge.module);
        return grid && std::abs(edge.position - grid->at(edge.module)) <=
                           EANUPCCharacterReader::MAX_EDGE_RESIDUAL * grid->module;
    });
}

// Two rounds: the characters matched on the grid of the edges the layout fixes, then again
// on the grid of all edges as the first round placed them, which is several times as many.
std::optional<VectorDouble> readLayout(const VectorDouble& widths, const Layout& layout) {
    double total = 0;
    for (double width : widths) {
        total += width;
    }
    const std::optional<Edges> edges = edgesOf(widths, layout, total / layout.modules);
    if (!edges) {
        return std::nullopt;
    }
    const std::optional<std::vector<const Pattern*>> first =
        matchCharacters(edges->positions, layout, edges->known, false);
    if (!first) {
        return std::nullopt;
    }
    const std::vector<KnownEdge> placed = placeAllEdges(edges->positions, layout, *first);
    const std::optional<std::vector<const Pattern*>> second =
        matchCharacters(edges->positions, layout, placed, true);
    if (!second || !knownEdgesFit(edges->known, placeAllEdges(edges->positions, layout, *second))) {
        return std::nullopt;
    }
    VectorDouble modules;
    modules.reserve(widths.size());
    std::size_t character = 0;
    for (int part : layout.parts) {
        if (part != CHARACTER) {
            modules.insert(modules.end(), static_cast<std::size_t>(part), 1.0);
            continue;
        }
        const Pattern& pattern = *(*second)[character++];
        modules.insert(modules.end(), pattern.begin(), pattern.end());
    }
    return modules;
}

}  // namespace

bool EANUPCCharacterReader::fitsElementCount(std::size_t elements) {
    return std::any_of(LAYOUTS.begin(), LAYOUTS.end(), [elements](const Layout& layout) {
        return elementCount(layout) == elements;
    });
}

std::optional<VectorDouble> EANUPCCharacterReader::toModules(const VectorDouble& widths) {
    for (const Layout& layout : LAYOUTS) {
        if (elementCount(layout) != widths.size()) {
            continue;
        }
        if (std::optional<VectorDouble> modules = readLayout(widths, layout)) {
            return modules;
        }
    }
    return std::nullopt;
}

}  // namespace vorlinde
