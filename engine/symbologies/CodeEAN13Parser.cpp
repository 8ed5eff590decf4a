/*
 * Reads an EAN-13 symbol from the shared widths and position in this order: the start guard; six
 * left-half characters tried against sets A and B; the leading digit derived from their parities;
 * the centre guard; six set C characters, the last one checked with UPCEANCheck; and the end
 * guard. Each digit is appended to the text as it is read, and the leading digit is put in front
 * once the left half is done. The protected helpers are reused by the EAN-8, UPC-A and UPC-E
 * parsers.
 */
#include "symbologies/CodeEAN13Parser.h"

#include "core/BarcodeData.h"
#include "symbologies/EANTables.h"

namespace vorlinde {

namespace {

constexpr std::int32_t edgeGuardElements = 3;
constexpr std::int32_t centreGuardElements = 5;
constexpr std::int32_t characterElements = 4;
constexpr std::int32_t digitsPerHalf = 6;

std::string digitOf(const PatternTable10& set, std::int32_t row) {
    return std::string(set[static_cast<std::size_t>(row)][0]);
}

}  // namespace

// The widest element is 4 modules (for example "1114" for digit 6), and each character sums to 7.
// leftPatterns holds set A followed by set B, giving twenty candidates, while the right half uses
// set C only.
CodeEAN13Parser::CodeEAN13Parser() {
    startPatterns = {std::string(eanEdgeGuard)};
    stopPattern = std::string(eanEdgeGuard);
    maxModules = 4;
    charModules = 7;
    leftPatterns = patternsOf(setA);
    const VectorString evenPatterns = patternsOf(setB);
    leftPatterns.insert(leftPatterns.end(), evenPatterns.begin(), evenPatterns.end());
    rightPatterns = patternsOf(setC);
}

std::int32_t CodeEAN13Parser::getSymbology() const {
    return EAN13;
}

std::string CodeEAN13Parser::getSymbologyIdentifier() const {
    return "]E0";
}

bool CodeEAN13Parser::parse() {
    return parseBothDirections([this] { return parse13(); });
}

// Weights run from the rightmost digit, 3 then 1 alternately. For example, "12" gives 3*2 + 1*1 =
// 7, so the check digit is 10 - 7 = 3. An empty string gives "0".
std::string CodeEAN13Parser::UPCEANCheck(const std::string& digits) {
    std::int32_t oddSum = 0;
    std::int32_t evenSum = 0;
    bool odd = true;  // the last digit and every second one before it
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, odd = !odd) {
        if (*it < '0' || *it > '9') {
            return "";
        }
        (odd ? oddSum : evenSum) += *it - '0';
    }
    // A remainder of 0 yields 0 instead of 10, keeping the result to one digit.
    const std::int32_t remainder = (3 * oddSum + evenSum) % 10;
    return std::string(1, static_cast<char>('0' + (remainder == 0 ? 0 : 10 - remainder)));
}

std::string CodeEAN13Parser::readGuard(std::int32_t elements) {
    return readModules(elements, true, {stopPattern});
}

std::string CodeEAN13Parser::readCharacter(const VectorString& candidates) {
    return readModules(characterElements, true, candidates);
}

bool CodeEAN13Parser::checkDigitMatches(const std::string& digits, const std::string& checkDigit) {
    const std::string computed = UPCEANCheck(digits);
    if (computed == checkDigit) {
        return true;
    }
    trace([&] { return "Checksum does not match: " + checkDigit + " <> " + computed; });
    return false;
}

// Set A is tried first at every position, but only later positions may fall back to set B. Parity
// gets one letter for each of digits 2 to 6, five letters in all, to match a row of
// firstDigitParity.
bool CodeEAN13Parser::readLeftHalf(std::string& parity) {
    for (std::int32_t i = 0; i < digitsPerHalf; ++i) {
        const std::string modules = readCharacter(leftPatterns);
        std::int32_t row = indexInTable10(setA, 1, modules);
        if (row >= 0) {
            // The first digit adds no letter, so the parity string stays five long.
            if (i > 0) {
                parity += "A";
            }
            appendText(digitOf(setA, row));
            continue;
        }
        // The first digit is always odd: its parity is not part of the leading digit.
        row = i > 0 ? indexInTable10(setB, 1, modules) : -1;
        if (row < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        parity += "B";
        appendText(digitOf(setB, row));
    }
    return true;
}

bool CodeEAN13Parser::readHalf(const PatternTable10& set, const VectorString& candidates,
                               std::int32_t count, bool endsInCheck) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string modules = readCharacter(candidates);
        const std::int32_t row = indexInTable10(set, 1, modules);
        if (row < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        const std::string digit = digitOf(set, row);
        // The last character of the half is compared with the check over `code` before it is
        // appended, so a mismatch fails without adding that digit.
        if (endsInCheck && i == count - 1 && !checkDigitMatches(code, digit)) {
            return false;
        }
        appendText(digit);
    }
    return true;
}

bool CodeEAN13Parser::parse13() {
    const std::string start = readGuard(edgeGuardElements);
    if (start != eanEdgeGuard) {
        trace([&] { return "Start pattern code EAN 13 not recognized: " + start; });
        return false;
    }
    std::string parity;
    if (!readLeftHalf(parity)) {
        return false;
    }
    // The row index is the leading digit; for example "ABABB" is row 1, giving a leading digit of
    // 1, and a string in no row fails.
    const std::int32_t firstDigit = indexOfPattern(firstDigitParity(), parity);
    if (firstDigit < 0) {
        trace([&] { return "Parity Index is -1 :" + parity; });
        return false;
    }
    // The derived leading digit is put in front of the digits read so far.
    replaceText(std::string(1, static_cast<char>('0' + firstDigit)) + data);

    const std::string centre = readGuard(centreGuardElements);
    if (centre != eanCentreGuard) {
        trace([&] { return "Center guard pattern of code EAN 13 not recognized: " + centre; });
        return false;
    }
    // The right half is set C only, and its sixth digit is the check digit.
    if (!readHalf(setC, rightPatterns, digitsPerHalf, true)) {
        return false;
    }
    const std::string end = readGuard(edgeGuardElements);
    if (end != stopPattern) {
        trace([&] { return "End pattern code EAN 13 not recognized: " + end; });
        return false;
    }
    return true;
}

}  // namespace vorlinde
