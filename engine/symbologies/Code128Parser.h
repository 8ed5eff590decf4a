#pragma once

#include <cstdint>
#include <string>

#include "symbologies/BarcodeParser.h"
#include "symbologies/Code128Tables.h"

namespace vorlinde {

// Decodes Code 128: a start character choosing code set A, B or C, data characters with
// SHIFT and code-set changes, the modulo-103 check character and the stop pattern.
//
// The function characters act as ISO/IEC 15417 defines them. FNC1 in the first position
// marks GS1-128 ("]C1") and is no data; after a single letter or digit pair it marks an
// AIM application ("]C2"); anywhere else it is the group separator (29). FNC4 adds 128 to
// the next character; two in a row do so for every character up to the next two in a row.
// FNC2 (message append) and FNC3 (reader programming) carry no data.
class Code128Parser : public BarcodeParser {
  public:
    Code128Parser();

    std::int32_t getSymbology() const override;
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    // One decoding attempt over `widths` from the first element.
    bool parse128();

  private:
    struct DecodingState;

    // Acts on one symbol value of the code set `set`.
    void takeValue(DecodingState& state, code128::CodeSet set, std::int32_t value);
    void appendCharacters(DecodingState& state, code128::CodeSet set,
                          const std::string& characters);
    void appendFunction1(const DecodingState& state);
    bool readCheckAndStop(const DecodingState& state);

    // The modifier of the symbology identifier: '0', '1' (GS1) or '2' (AIM application).
    char identifierModifier = '0';
};

}  // namespace vorlinde
