#pragma once

#include <cstdint>

#include "symbologies/CodeEAN13Parser.h"

namespace vorlinde {

// Decodes UPC-A: six set A digits, the centre guard, six set C digits ending in the check
// digit. EAN-13 reads the same symbols with a leading 0.
class CodeUPCAParser : public CodeEAN13Parser {
  public:
    CodeUPCAParser();

    std::int32_t getSymbology() const override;
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    bool parseUPCA();

  protected:
    VectorString upcaLeftPatterns;
    VectorString upcaRightPatterns;
};

}  // namespace vorlinde
