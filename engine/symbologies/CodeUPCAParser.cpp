/*
 * Reads UPC-A: the start guard, six set A digits, the centre guard, six set C digits ending in the
 * check digit, and the end guard. It uses its own candidate lists, so the left half is fitted only
 * to set A patterns, unlike EAN-13 where set B is also offered to readModules. The identifier is
 * the same "]E0" as EAN-13.
 */
#include "symbologies/CodeUPCAParser.h"

#include "core/BarcodeData.h"
#include "symbologies/EANTables.h"

namespace vorlinde {

namespace {

constexpr std::int32_t digitsPerHalf = 6;

// UPC-A's own names for its halves: number set A on the left, set C on the right.
constexpr const PatternTable10& upcaLeftSet = setA;
constexpr const PatternTable10& upcaRightSet = setC;

}  // namespace

// Both candidate lists are built once per parser, from the set aliases above.
CodeUPCAParser::CodeUPCAParser()
    : upcaLeftPatterns(patternsOf(upcaLeftSet)), upcaRightPatterns(patternsOf(upcaRightSet)) {}

std::int32_t CodeUPCAParser::getSymbology() const {
    return UPCA;
}

std::string CodeUPCAParser::getSymbologyIdentifier() const {
    return "]E0";
}

bool CodeUPCAParser::parse() {
    return parseBothDirections([this] { return parseUPCA(); });
}

bool CodeUPCAParser::parseUPCA() {
    const std::string start = readGuard(3);
    if (start != eanEdgeGuard) {
        trace([&] { return "Start pattern code UPCA not recognized: " + start; });
        return false;
    }
    if (!readHalf(upcaLeftSet, upcaLeftPatterns, digitsPerHalf, false)) {
        return false;
    }
    const std::string centre = readGuard(5);
    if (centre != eanCentreGuard) {
        trace([&] { return "Center guard pattern of code UPCA not recognized: " + centre; });
        return false;
    }
    // The last digit is checked against the eleven digits read before it.
    if (!readHalf(upcaRightSet, upcaRightPatterns, digitsPerHalf, true)) {
        return false;
    }
    const std::string end = readGuard(3);
    if (end != stopPattern) {
        trace([&] { return "End pattern code UPCA not recognized: " + end; });
        return false;
    }
    return true;
}

}  // namespace vorlinde
