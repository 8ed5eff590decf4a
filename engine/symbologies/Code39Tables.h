#pragma once

#include <optional>
#include <string_view>

#include "core/EngineTypes.h"
#include "symbologies/BarcodeParser.h"

namespace vorlinde::code39 {

// Rows of (character, module string): the digits, the capitals, "-", ".", " ", "$", "/",
// "+", "%" and "*" in rows 0 to 43; rows 44 to 49 are empty.
const PatternTable50& characterTable();
// The module strings of the character table in row order (the last six empty).
const VectorString& characterPatterns();
// The full-ASCII form of each character code 0 to 127: one character or a pair.
const VectorString& fullAsciiTable();
// The character a full-ASCII pair stands for: the pairs of the table above and the
// standard's alternative forms ("/M" and "/N" for "-" and ".", "%X" to "%Z" for DEL);
// nothing for any other pair.
std::optional<char> fullAsciiCharacter(std::string_view pair);

inline const std::string startStopPattern = "121121211";

}  // namespace vorlinde::code39
