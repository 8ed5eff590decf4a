#pragma once

#include <cstdint>
#include <string>

#include "symbologies/BarcodeParser.h"

namespace vorlinde {

// The Interleaved 2 of 5 digit patterns: rows of (digit, five elements, 2 for wide).
inline constexpr PatternTable10 interleaved25Digits = {{{"0", "11221"},
                                                        {"1", "21112"},
                                                        {"2", "12112"},
                                                        {"3", "22111"},
                                                        {"4", "11212"},
                                                        {"5", "21211"},
                                                        {"6", "12211"},
                                                        {"7", "11122"},
                                                        {"8", "21121"},
                                                        {"9", "12121"}}};

// Decodes Interleaved 2 of 5: digit pairs whose bars spell the first digit and whose spaces
// the second, between a start and a stop pattern. Every digit is returned, a check digit
// included; none is verified.
class Code25InterleavedParser : public BarcodeParser {
  public:
    Code25InterleavedParser();

    std::int32_t getSymbology() const override;
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    bool parse25();

    // The check value of a digit string with weights 3 (even indexes) and 1 (odd).
    // Throws std::invalid_argument on anything but digits.
    std::int32_t getChecksum(const std::string& digits) const;

  protected:
    static std::int32_t weightedChecksum(const std::string& digits, std::int32_t evenWeight,
                                         std::int32_t oddWeight);

    VectorString digitPatterns;

  private:
    bool readPair(std::string& digits);
};

}  // namespace vorlinde
