#include "symbologies/CharacterNormaliser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace vorlinde {
namespace {

// A Code 128 character: six elements of eleven modules, each of one to four; the stop
// pattern has seven elements of thirteen modules.
constexpr std::size_t CODE128_ELEMENTS = 6;
constexpr int CODE128_MODULES = 11;
constexpr std::size_t CODE128_STOP_ELEMENTS = 7;
constexpr int CODE128_STOP_MODULES = 13;
constexpr int CODE128_WIDEST = 4;
// Start, a data character, the check character and the stop at least.
constexpr std::size_t CODE128_MIN_ELEMENTS = 3 * CODE128_ELEMENTS + CODE128_STOP_ELEMENTS;

// A Code 39 character: nine elements, three of them wide, then a narrow gap; twelve modules
// when a wide element counts two.
constexpr std::size_t CODE39_ELEMENTS = 9;
constexpr std::size_t CODE39_WIDE = 3;
constexpr double CODE39_MODULES = 12;
// The gap between characters is nominally one narrow element; printers make it wider, and
// this many narrow elements is still a gap rather than a quiet zone.
constexpr double CODE39_MAX_GAP = 6;
// Start, a data character and stop at least.
constexpr std::size_t CODE39_MIN_ELEMENTS = 3 * (CODE39_ELEMENTS + 1) - 1;

double sum(std::span<const double> widths) {
    double total = 0;
    for (double width : widths) {
        total += width;
    }
    return total;
}

// Whether a character's module width follows its neighbour's (`previous`, 0 for the first).
bool followsNeighbour(double previous, double unit) {
    return previous <= 0 ||
           std::abs(unit / previous - 1) <= CharacterNormaliser::MAX_NEIGHBOUR_CHANGE;
}

// The whole modules of one character of `modules` modules, each between one and `widest`:
// the elements measured in the character's own module width and rounded, then, where the
// rounding does not add up to the character, the elements that rounding moved furthest
// moved back one module; nothing when an element stays far from a whole module.
std::optional<std::vector<int>> characterModules(std::span<const double> widths, int modules,
                                                 int widest, double& unit) {
    const double total = sum(widths);
    if (total <= 0) {
        return std::nullopt;
    }
    unit = total / modules;
    std::vector<double> measured;
    std::vector<int> whole;
    int count = 0;
    for (double width : widths) {
        measured.push_back(width / unit);
        whole.push_back(std::clamp(static_cast<int>(std::lround(measured.back())), 1, widest));
        count += whole.back();
    }
    while (count != modules) {
        const int step = count < modules ? 1 : -1;
        std::size_t best = whole.size();
        double furthest = -1;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            const double off = step * (measured[i] - whole[i]);
            const bool canMove = step > 0 ? whole[i] < widest : whole[i] > 1;
            if (canMove && off > furthest) {
                furthest = off;
                best = i;
            }
        }
        if (best == whole.size()) {
            return std::nullopt;
        }
        whole[best] += step;
        count += step;
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (std::abs(measured[i] - whole[i]) > CharacterNormaliser::MAX_ELEMENT_RESIDUAL) {
            return std::nullopt;
        }
    }
    return whole;
}

// Code 128 read from its start character on.
std::optional<VectorDouble> code128Forward(const VectorDouble& widths) {
    VectorDouble modules;
    modules.reserve(widths.size());
    double previous = 0;
    for (std::size_t start = 0; start < widths.size();) {
        const bool stop = widths.size() - start == CODE128_STOP_ELEMENTS;
        const std::size_t count = stop ? CODE128_STOP_ELEMENTS : CODE128_ELEMENTS;
        double unit = 0;
        const std::optional<std::vector<int>> character =
            characterModules(std::span(widths).subspan(start, count),
                             stop ? CODE128_STOP_MODULES : CODE128_MODULES, CODE128_WIDEST, unit);
        if (!character || !followsNeighbour(previous, unit)) {
            return std::nullopt;
        }
        modules.insert(modules.end(), character->begin(), character->end());
        previous = unit;
        start += count;
    }
    return modules;
}

}  // namespace

std::optional<VectorDouble> CharacterNormaliser::code128Modules(const VectorDouble& widths) {
    if (widths.size() < CODE128_MIN_ELEMENTS ||
        (widths.size() - CODE128_STOP_ELEMENTS) % CODE128_ELEMENTS != 0) {
        return std::nullopt;
    }
    if (std::optional<VectorDouble> modules = code128Forward(widths)) {
        return modules;
    }
    // A line that crossed the symbol from its stop end: its characters counted from there.
    const VectorDouble reversed(widths.rbegin(), widths.rend());
    std::optional<VectorDouble> modules = code128Forward(reversed);
    if (modules) {
        std::reverse(modules->begin(), modules->end());
    }
    return modules;
}

std::optional<VectorDouble> CharacterNormaliser::code39Modules(const VectorDouble& widths) {
    if (widths.size() < CODE39_MIN_ELEMENTS || (widths.size() + 1) % (CODE39_ELEMENTS + 1) != 0) {
        return std::nullopt;
    }
    VectorDouble modules;
    modules.reserve(widths.size());
    double previous = 0;
    for (std::size_t start = 0; start < widths.size(); start += CODE39_ELEMENTS + 1) {
        const std::span<const double> character = std::span(widths).subspan(start, CODE39_ELEMENTS);
        std::array<double, CODE39_ELEMENTS> sorted{};
        std::copy(character.begin(), character.end(), sorted.begin());
        std::sort(sorted.begin(), sorted.end());
        const double widestNarrow = sorted[CODE39_ELEMENTS - CODE39_WIDE - 1];
        const double narrowestWide = sorted[CODE39_ELEMENTS - CODE39_WIDE];
        const double meanNarrow = sum(std::span(sorted).first(CODE39_ELEMENTS - CODE39_WIDE)) /
                                  static_cast<double>(CODE39_ELEMENTS - CODE39_WIDE);
        const double unit = sum(character) / CODE39_MODULES;
        if (narrowestWide < MIN_WIDE_RATIO * meanNarrow ||
            narrowestWide < MIN_WIDE_GAP * widestNarrow || !followsNeighbour(previous, unit)) {
            return std::nullopt;
        }
        for (double width : character) {
            modules.push_back(width >= narrowestWide ? 2 : 1);
        }
        const std::size_t gap = start + CODE39_ELEMENTS;
        if (gap < widths.size()) {
            if (widths[gap] > CODE39_MAX_GAP * unit) {
                return std::nullopt;
            }
            modules.push_back(1);
        }
        previous = unit;
    }
    return modules;
}

}  // namespace vorlinde
