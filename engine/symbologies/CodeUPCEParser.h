#pragma once

#include <cstdint>
#include <string>

#include "symbologies/CodeEAN13Parser.h"

namespace vorlinde {

// Decodes zero-suppressed UPC-E: six digits whose odd/even parities carry the check digit
// and the number system. The text is the ten digits of the equivalent UPC-A number
// without its number system, followed by the check digit.
class CodeUPCEParser : public CodeEAN13Parser {
  public:
    CodeUPCEParser();

    std::int32_t getSymbology() const override;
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
