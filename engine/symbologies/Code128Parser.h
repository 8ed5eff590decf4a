#pragma once

#include <cstdint>
#include <string>

#include "symbologies/BarcodeParser.h"

namespace vorlinde {

// Decodes Code 128: a start character choosing code set A, B or C, data characters with
// SHIFT and code-set changes, the modulo-103 check character and the stop pattern.
class Code128Parser : public BarcodeParser {
  public:
    Code128Parser();

    std::int32_t getSymbology() const override;
    bool parse() override;

    // One decoding attempt over `widths` from the first element.
    bool parse128();

  protected:
    // Writes one value text; FNC1 ("_102") becomes the character escape for 202.
    void addToCode(const std::string& text);
};

}  // namespace vorlinde
