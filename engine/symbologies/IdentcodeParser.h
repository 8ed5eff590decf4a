#pragma once

#include <cstdint>
#include <string>

#include "symbologies/Code25InterleavedParser.h"

namespace vorlinde {

// Identcode is printed as Interleaved 2 of 5 and decoded the same way; only the reported
// symbology differs.
class IdentcodeParser : public Code25InterleavedParser {
  public:
    std::int32_t getSymbology() const override;

    // The check value of a digit string with weights 4 (even indexes) and 9 (odd).
    std::int32_t getChecksum(const std::string& digits) const;
};

}  // namespace vorlinde
