/*
 * Builds readModules candidate lists and the EAN-13 leading-digit parity table.
 */
#include "symbologies/EANTables.h"

#include <string>

namespace vorlinde {

VectorString patternsOf(const PatternTable10& set) {
    VectorString patterns;
    patterns.reserve(set.size());
    for (const auto& row : set) {
        patterns.emplace_back(row[1]);
    }
    return patterns;
}

// The row index is the leading digit; for example "ABABB" at row 1 gives 1.
const VectorString& firstDigitParity() {
    static const VectorString parity = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB",
                                        "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};
    return parity;
}

}  // namespace vorlinde
