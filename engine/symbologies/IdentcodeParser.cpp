#include "symbologies/IdentcodeParser.h"

#include "core/BarcodeData.h"

namespace vorlinde {

std::int32_t IdentcodeParser::getSymbology() const {
    return IDENTCODE;
}

std::int32_t IdentcodeParser::getChecksum(const std::string& digits) const {
    return weightedChecksum(digits, 4, 9);
}

}  // namespace vorlinde
