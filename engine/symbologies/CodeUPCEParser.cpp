#include "symbologies/CodeUPCEParser.h"

#include "core/BarcodeData.h"
#include "core/EngineUtil.h"
#include "symbologies/UPCETables.h"

namespace vorlinde {

namespace {

constexpr std::int32_t digitCount = 6;
// The end guard's last bar, which is not read, and less than a character of noise.
constexpr std::size_t elementsAfterLastGuard = 4;

std::string digitOf(const PatternTable10& set, std::int32_t row) {
    return std::string(set[static_cast<std::size_t>(row)][0]);
}

}  // namespace

CodeUPCEParser::CodeUPCEParser() : upcePatterns(patternsOf(upceOddSet)) {
    const VectorString even = patternsOf(upceEvenSet);
    upcePatterns.insert(upcePatterns.end(), even.begin(), even.end());
}

std::int32_t CodeUPCEParser::getSymbology() const {
    return UPCE;
}

std::string CodeUPCEParser::getSymbologyIdentifier() const {
    return "]E0";
}

bool CodeUPCEParser::parse() {
    return parseBothDirections([this] { return parseUPCE(); });
}

std::string CodeUPCEParser::expand(const std::string& six) {
    if (six.size() != static_cast<std::size_t>(digitCount)) {
        return "";
    }
    const std::string& d = six;
    switch (d[5]) {
        case '0':
        case '1':
        case '2':
            return d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3);
        case '3':
            return d.substr(0, 3) + "00000" + d.substr(3, 2);
        case '4':
            return d.substr(0, 4) + "00000" + d[4];
        default:
            return d.substr(0, 5) + "0000" + d[5];
    }
}

bool CodeUPCEParser::readDigits(std::string& parity) {
    for (std::int32_t i = 0; i < digitCount; ++i) {
        const std::string modules = readCharacter(upcePatterns);
        std::int32_t row = indexInTable10(upceOddSet, 1, modules);
        if (row >= 0) {
            parity += "O";
            appendText(digitOf(upceOddSet, row));
            continue;
        }
        row = indexInTable10(upceEvenSet, 1, modules);
        if (row < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        parity += "E";
        appendText(digitOf(upceEvenSet, row));
    }
    return true;
}

bool CodeUPCEParser::parseUPCE() {
    const std::string start = readGuard(3);
    if (start != eanEdgeGuard) {
        trace([&] { return "Start pattern code UPCE not recognized: " + start; });
        return false;
    }
    std::string parity;
    if (!readDigits(parity)) {
        return false;
    }
    // The parity table that holds the letters tells the number system.
    std::string numberSystem = "0";
    std::int32_t check = indexOfPattern(upceParity0(), parity);
    if (check < 0) {
        numberSystem = "1";
        check = indexOfPattern(upceParity1(), parity);
    }
    if (check < 0) {
        trace([&] { return "Parity not recognized: " + parity; });
        return false;
    }
    // The end guard's last bar is not read.
    const std::string guard = readGuard(5);
    if (guard != eanCentreGuard) {
        trace([&] { return "Stop guard pattern of code UPCE not recognized: " + guard; });
        return false;
    }
    // The left half and centre guard of an EAN-13 or UPC-A symbol look exactly like a whole
    // UPC-E symbol; a candidate that goes on for a character or more after the end guard's
    // last bar is such a longer symbol, and reading its first half would be a misread.
    const std::size_t following = widths.size() - static_cast<std::size_t>(position);
    if (following > elementsAfterLastGuard) {
        trace([&] {
            return "Elements after the stop guard of code UPCE: " +
                   formatInteger(static_cast<std::int32_t>(following - 1));
        });
        return false;
    }
    const std::string tenDigits = expand(data);
    const std::string checkDigit(1, static_cast<char>('0' + check));
    // The check runs over the number system and the ten digits; a mismatch is a misread.
    const std::string computed = UPCEANCheck(numberSystem + tenDigits);
    if (computed != checkDigit) {
        trace([&] { return "Checksum does not match: " + computed + " <> " + checkDigit; });
        return false;
    }
    // The digits printed under the symbol; a reader of the expanded UPC-A number gets it
    // from expand().
    replaceText(numberSystem + data + checkDigit);
    return true;
}

}  // namespace vorlinde
