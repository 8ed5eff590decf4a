#pragma once

#include <cstdint>
#include <string>

#include "symbologies/BarcodeParser.h"

namespace vorlinde {

// Decodes EAN-13: six left-half digits whose parities give the leading digit, six
// right-half digits ending in the check digit, between edge and centre guards. The base of
// the other EAN/UPC parsers, which share its settings, tables and check routine.
class CodeEAN13Parser : public BarcodeParser {
  public:
    CodeEAN13Parser();

    std::int32_t getSymbology() const override;
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    bool parse13();

    // The modulo-10 check digit of a digit string, or "" when it holds anything else.
    static std::string UPCEANCheck(const std::string& digits);

  protected:
    // A guard is read without the module-sum correction.
    std::string readGuard(std::int32_t elements);
    // A symbol character is corrected to seven modules.
    std::string readCharacter(const VectorString& candidates);
    // Compares the check digit read with the one computed over `digits`. A difference is
    // traced (digit read first) and fails the reading: it means a misread digit.
    bool checkDigitMatches(const std::string& digits, const std::string& checkDigit);
    // Reads `count` characters of one set and appends their digits; with `endsInCheck` the
    // last one is the check digit over everything before it.
    bool readHalf(const PatternTable10& set, const VectorString& candidates, std::int32_t count,
                  bool endsInCheck);

    VectorString leftPatterns;
    VectorString rightPatterns;

  private:
    bool readLeftHalf(std::string& parity);
};

}  // namespace vorlinde
