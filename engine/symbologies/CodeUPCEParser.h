#pragma once

#include <cstdint>
#include <string>

#include "symbologies/CodeEAN13Parser.h"

namespace vorlinde {

// Decodes zero-suppressed UPC-E: six digits whose odd/even parities carry the check digit
// and the number system (0 or 1). The text is the eight digits printed under the symbol:
// the number system, the six digits and the check digit.
class CodeUPCEParser : public CodeEAN13Parser {
  public:
    CodeUPCEParser();

    std::int32_t getSymbology() const override;
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    bool parseUPCE();

    // The ten manufacturer and product digits that six UPC-E digits stand for.
    static std::string expand(const std::string& six);

  protected:
    VectorString upcePatterns;

  private:
    bool readDigits(std::string& parity);
};

}  // namespace vorlinde
