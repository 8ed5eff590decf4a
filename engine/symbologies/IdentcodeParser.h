#pragma once

#include <cstdint>
#include <string>

#include "symbologies/Code25InterleavedParser.h"

namespace vorlinde {

// Identcode is printed as Interleaved 2 of 5: eleven digits and a check digit that makes
// the sum of the digits, weighted 4 and 9 alternately, a multiple of ten. Only a symbol of
// that form reads as Identcode; every other Interleaved 2 of 5 symbol is left to the
// Interleaved 2 of 5 parser, so that the two symbologies are told apart by the data.
class IdentcodeParser : public Code25InterleavedParser {
  public:
    static constexpr std::size_t DIGIT_COUNT = 12;

    std::int32_t getSymbology() const override;
    bool parse() override;

    // The check value of a digit string with weights 4 (even indexes) and 9 (odd).
    std::int32_t getChecksum(const std::string& digits) const;

    // Whether `digits` are twelve digits whose last is the Identcode check digit.
    static bool isIdentcode(const std::string& digits);
};

}  // namespace vorlinde
