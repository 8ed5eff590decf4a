/*
 * Reads Identcode by letting the Interleaved 2 of 5 parse succeed first and then keeping only
 * twelve digits whose last digit completes the weighted check, so other Interleaved 2 of 5 data is
 * turned down here.
 */
#include "symbologies/IdentcodeParser.h"

#include "core/BarcodeData.h"

namespace vorlinde {

std::int32_t IdentcodeParser::getSymbology() const {
    return IDENTCODE;
}

bool IdentcodeParser::parse() {
    if (!Code25InterleavedParser::parse()) {
        return false;
    }
    if (!isIdentcode(data)) {
        trace([&] { return "No Identcode: " + data; });
        return false;
    }
    return true;
}

std::int32_t IdentcodeParser::getChecksum(const std::string& digits) const {
    return weightedChecksum(digits, 4, 9);
}

bool IdentcodeParser::isIdentcode(const std::string& digits) {
    if (digits.size() != DIGIT_COUNT) {
        return false;
    }
    // The eleven data digits are weighted; the check digit, added unweighted, must bring the total
    // to a multiple of ten.
    const std::int32_t sum = weightedChecksum(digits.substr(0, DIGIT_COUNT - 1), 4, 9);
    return (sum + (digits.back() - '0')) % 10 == 0;
}

}  // namespace vorlinde
