#pragma once

#include <cstddef>
#include <optional>

#include "core/EngineTypes.h"

namespace vorlinde {

// Reads the widths of a whole EAN-13, UPC-A, EAN-8 or UPC-E symbol one character at a time,
// for pictures whose bars the parsers' calibration cannot hold to one module width.
//
// A PDF viewer snaps every edge to a whole pixel, so at 1.3 to 3 pixels per module the
// bars of one module measure 1, 2 or 3 pixels unevenly along the symbol; the parsers learn
// one module's width from the guard bars and hold the whole symbol to it, which such a
// symbol fails. Here each character is matched on its own against a grid of modules: the
// edges whose module position the layout fixes whatever the digits (the guards' and each
// character's first and last) give, by least squares over a window of some thirty modules,
// where each module boundary lies; each character's three inner edges are compared with
// where every digit pattern puts them on that grid, and the nearest pattern wins. A snapped
// edge is off by half a pixel at most and the fitted grid by much less, whereas a wrong
// pattern puts some edge a whole module away: the pattern is told apart even where the
// character's own widths round the wrong way (at 1.3 pixels per module a character's
// first and last edge alone can be a pixel closer together than they should). The guards
// are checked on their own terms: each element about one module, each character about
// seven.
//
// The result is the widths in whole modules, for the parsers to decode as a perfectly
// printed symbol: they keep deciding the symbology, the parity, the check digit and the
// text, so the texts are those of the ordinary reading.
class EANUPCCharacterReader {
  public:
    // The module widths of `widths` (bar first, as the parsers take them) when their count is
    // that of a whole EAN-13/UPC-A (59), EAN-8 (43) or UPC-E (33) symbol, in either direction,
    // and every guard and character fits; nothing otherwise.
    static std::optional<VectorDouble> toModules(const VectorDouble& widths);
    // Whether `elements` bars and spaces make a whole symbol of some layout.
    static bool fitsElementCount(std::size_t elements);

    // A character fits only when each inner edge lies within this many modules of where
    // the best pattern puts it: half a pixel of snapping is 0.38 module at 1.3 pixels per
    // module, and the grid adds a little; a wrong pattern misses some edge by a module.
    static constexpr double MAX_EDGE_RESIDUAL = 0.6;
    // Each guard element measures this many times the symbol's mean module at least and at
    // most (snapping makes a module of 1.3 pixels 1 or 2 pixels wide).
    static constexpr double MIN_GUARD_MODULE = 0.45;
    static constexpr double MAX_GUARD_MODULE = 1.8;
};

}  // namespace vorlinde
