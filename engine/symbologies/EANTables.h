#pragma once

#include <string_view>

#include "core/EngineTypes.h"
#include "symbologies/BarcodeParser.h"

namespace vorlinde {

// The EAN/UPC character sets as rows of (digit, module string); row i holds digit i.
// A left-half character begins with a space, a right-half character with a bar.

// Number set A (odd parity).
inline constexpr PatternTable10 setA = {{{"0", "3211"},
                                         {"1", "2221"},
                                         {"2", "2122"},
                                         {"3", "1411"},
                                         {"4", "1132"},
                                         {"5", "1231"},
                                         {"6", "1114"},
                                         {"7", "1312"},
                                         {"8", "1213"},
                                         {"9", "3112"}}};

// Number set B (even parity): the set A patterns read backwards.
inline constexpr PatternTable10 setB = {{{"0", "1123"},
                                         {"1", "1222"},
                                         {"2", "2212"},
                                         {"3", "1141"},
                                         {"4", "2311"},
                                         {"5", "1321"},
                                         {"6", "4111"},
                                         {"7", "2131"},
                                         {"8", "3121"},
                                         {"9", "2113"}}};

// Number set C, the right half: the set A module strings starting with a bar.
inline constexpr PatternTable10 setC = setA;

// The module strings of a set, in digit order.
VectorString patternsOf(const PatternTable10& set);

// The parity of left-half digits 2 to 6 of an EAN-13 symbol, per leading digit 0 to 9.
const VectorString& firstDigitParity();

inline constexpr std::string_view eanEdgeGuard = "111";
inline constexpr std::string_view eanCentreGuard = "11111";

}  // namespace vorlinde
