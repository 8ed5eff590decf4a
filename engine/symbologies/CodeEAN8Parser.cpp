/*
 * Reads EAN-8 with the EAN-13 helpers: the start guard, four set A digits with no parity to
 * decode, a five-element centre guard, and four set C digits whose last is checked. The end guard
 * follows. Any mismatch is traced and fails the read, and parse tries both reading directions.
 */
#include "symbologies/CodeEAN8Parser.h"

#include "core/BarcodeData.h"
#include "symbologies/EANTables.h"

namespace vorlinde {

namespace {

constexpr std::int32_t digitsPerHalf = 4;

}  // namespace

std::int32_t CodeEAN8Parser::getSymbology() const {
    return EAN8;
}

std::string CodeEAN8Parser::getSymbologyIdentifier() const {
    return "]E4";
}

bool CodeEAN8Parser::parse() {
    return parseBothDirections([this] { return parse8(); });
}

bool CodeEAN8Parser::parse8() {
    const std::string start = readGuard(3);
    if (start != eanEdgeGuard) {
        trace([&] { return "Start pattern code EAN 8 not recognized: " + start; });
        return false;
    }
    // The left half offers set B candidates too, but only set A rows are accepted here.
    if (!readHalf(setA, leftPatterns, digitsPerHalf, false)) {
        return false;
    }
    const std::string centre = readGuard(5);
    if (centre != eanCentreGuard) {
        trace([&] { return "Center guard pattern of code EAN 8 not recognized: " + centre; });
        return false;
    }
    if (!readHalf(setC, rightPatterns, digitsPerHalf, true)) {
        return false;
    }
    const std::string end = readGuard(3);
    if (end != stopPattern) {
        trace([&] { return "End pattern code EAN 8 not recognized: " + end; });
        return false;
    }
    return true;
}

}  // namespace vorlinde
