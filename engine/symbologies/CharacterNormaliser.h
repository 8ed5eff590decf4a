#pragma once

#include <optional>

#include "core/EngineTypes.h"

namespace vorlinde {

// Reads the widths of a whole Code 128 or Code 39 symbol one character at a time, for
// photographs whose module the parsers' calibration cannot hold along the whole symbol.
//
// A symbol photographed at a slant shows its far end narrower than its near end, two or
// three times so on a label held at an angle; a curved one narrows towards both sides. The
// parsers learn one module width and hold the symbol to it, so a wide element at the far end
// measures like a narrow one at the near end. A character is short enough for the scale to
// be the same across it: each one is measured against its own width, as robust readers do
// (a Code 128 character is eleven modules wide, a Code 39 character has three wide elements
// among nine), and its neighbours may differ from it by a fraction only.
//
// The result is the widths in whole modules, for the parsers to decode as a perfectly
// printed symbol: they keep deciding the characters, the check character and the text.
class CharacterNormaliser {
  public:
    // The module widths of a Code 128 symbol of `widths` (bar first; start, data, check
    // and stop characters, in either direction) when every character sums to its modules
    // with each element within MAX_ELEMENT_RESIDUAL of a whole module; nothing otherwise.
    static std::optional<VectorDouble> code128Modules(const VectorDouble& widths);
    // The module widths (1 narrow, 2 wide) of a Code 39 symbol of `widths` when each
    // character's three widest elements stand clearly apart from its six narrow ones;
    // nothing otherwise.
    static std::optional<VectorDouble> code39Modules(const VectorDouble& widths);

    // An element may lie this far from a whole number of its character's modules.
    static constexpr double MAX_ELEMENT_RESIDUAL = 0.6;
    // The narrowest wide element of a Code 39 character is this many times its narrow
    // elements' mean at least (printed 2 to 3 times; blur narrows the ratio), and this many
    // times its widest narrow one.
    static constexpr double MIN_WIDE_RATIO = 1.5;
    static constexpr double MIN_WIDE_GAP = 1.2;
    // Neighbouring characters' module widths differ by this proportion at most.
    static constexpr double MAX_NEIGHBOUR_CHANGE = 0.3;
};

}  // namespace vorlinde
