/*
 * Decodes Interleaved 2 of 5: a start of four narrow elements, then pairs of digits, then a "211"
 * stop. In each ten-element pair the first digit is carried by the five bars and the second by the
 * five spaces. parse() tries both directions through parseBothDirections. parse25 reads the start,
 * reads pairs until only the three stop elements remain, appends the digits as text and then
 * checks the stop. weightedChecksum gives a weighted digit sum modulo 10.
 */
#include "symbologies/Code25InterleavedParser.h"

#include "core/BarcodeData.h"
#include "core/EngineUtil.h"

namespace vorlinde {

namespace {

const std::string startPattern = "1111";
const std::string stopPatternText = "211";
constexpr std::int32_t pairElements = 10;

// Every second module digit of a pair, from `first`: the bars from 0, the spaces from 1.
std::string everySecond(const std::string& modules, std::size_t first) {
    std::string result;
    // For "2112111212", first 0 yields "21111" and first 1 yields "12122".
    for (std::size_t i = first; i < modules.size(); i += 2) {
        result += modules[i];
    }
    return result;
}

}  // namespace

Code25InterleavedParser::Code25InterleavedParser() {
    startPatterns = {startPattern};
    stopPattern = stopPatternText;
    maxModules = 2;
    // Each digit has five elements, two of them wide at two modules, so a pair spans 2 × (3 + 2 ×
    // 2) = 14 modules.
    charModules = 14;
    // Column 1 holds each digit's five-element pattern. Passed to readModules as candidates, these
    // make it correct a pair towards 14 modules.
    for (const auto& row : interleaved25Digits) {
        digitPatterns.emplace_back(row[1]);
    }
}

std::int32_t Code25InterleavedParser::getSymbology() const {
    return INTERLEAVED25;
}

std::string Code25InterleavedParser::getSymbologyIdentifier() const {
    return "]I0";
}

bool Code25InterleavedParser::parse() {
    return parseBothDirections([this] { return parse25(); });
}

bool Code25InterleavedParser::readPair(std::string& digits) {
    const std::string modules = readModules(pairElements, true, digitPatterns);
    // Fewer than ten digits means the widths ran out before a full pair.
    if (modules.size() != static_cast<std::size_t>(pairElements)) {
        trace("Barcode I 25 too short");
        return false;
    }
    for (std::size_t first : {0U, 1U}) {
        const std::int32_t row =
            indexInTable10(interleaved25Digits, 1, everySecond(modules, first));
        if (row < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        // Column 0 of the matched row holds the digit character. The bars' digit is added before
        // the spaces' digit.
        digits += interleaved25Digits[static_cast<std::size_t>(row)][0];
    }
    return true;
}

bool Code25InterleavedParser::parse25() {
    const std::string start = readModules(4, true, {startPattern});
    if (start != startPattern) {
        trace([&] { return "Start pattern code 25 not recognized: " + start; });
        return false;
    }
    std::string digits;
    // The last three elements belong to the stop, and each pair advances position by ten.
    const auto stopStart = static_cast<std::int32_t>(widths.size()) - 3;
    while (position < stopStart) {
        if (!readPair(digits)) {
            return false;
        }
    }
    // The digits go into the text only after every pair has been read.
    appendText(digits);
    const std::string stop = readModules(3, true, {stopPatternText});
    if (stop != stopPatternText) {
        trace([&] { return "Stop pattern code 25 not recognized: " + stop; });
        return false;
    }
    return true;
}

std::int32_t Code25InterleavedParser::weightedChecksum(const std::string& digits,
                                                       std::int32_t evenWeight,
                                                       std::int32_t oddWeight) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Index 0 takes evenWeight. With getChecksum's weights, "12" gives 1 × 3 + 2 × 1 = 5.
        const std::int32_t weight = i % 2 == 0 ? evenWeight : oddWeight;
        // The sum is reduced at each step, so the result always lies in 0 to 9.
        sum = (sum + parseInteger(std::string_view(&digits[i], 1)) * weight) % 10;
    }
    return sum;
}

std::int32_t Code25InterleavedParser::getChecksum(const std::string& digits) const {
    return weightedChecksum(digits, 3, 1);
}

}  // namespace vorlinde
