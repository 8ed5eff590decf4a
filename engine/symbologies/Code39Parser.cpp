/*
 * Reads a Code 39 symbol from the scan's element widths by advancing the shared position through
 * readModules: the start character and its gap, data characters until the trailing elements are
 * reached, the character before the stop, then the stop character. parse runs parse39 in both
 * reading directions. With full ASCII on, the plain characters are then converted by
 * fullAsciiText. readAsFullAscii records whether that conversion changed the text, and
 * getSymbologyIdentifier reports it.
 */
#include "symbologies/Code39Parser.h"

#include "core/BarcodeData.h"
#include "symbologies/Code39Tables.h"

namespace vorlinde {

namespace {

// Nine elements per character; the narrow gap after it is read as a separate tenth element.
constexpr std::int32_t characterElements = 9;
// The last character, its gap and the stop character.
constexpr std::int32_t trailingElements = 21;

// The row must be non-negative; each caller checks this before calling.
std::string characterOf(std::int32_t row) {
    return std::string(code39::characterTable()[static_cast<std::size_t>(row)][0]);
}

// The shift characters that open a two-character full-ASCII pair.
bool beginsPair(char character) {
    return character == '$' || character == '%' || character == '/' || character == '+';
}

}  // namespace

// The start and stop are both the "*" pattern; elements are 1 or 2 modules wide, and a character
// sums to 12 modules (for "121121211": 1+2+1+1+2+1+2+1+1).
Code39Parser::Code39Parser() {
    startPatterns = {code39::startStopPattern};
    stopPattern = code39::startStopPattern;
    maxModules = 2;
    charModules = 12;
}

std::int32_t Code39Parser::getSymbology() const {
    return CODE39;
}

std::string Code39Parser::getSymbologyIdentifier() const {
    return readAsFullAscii ? "]A4" : "]A0";
}

bool Code39Parser::parse() {
    return parseBothDirections([this] { return parse39(); });
}

// The text is built left to right, and a shift character consumes the next one as a pair; for
// example "A+B" gives 'A', then "+B" gives 'b', so the result is "Ab". A shift character at the
// very end, or a pair the table lacks, returns nothing, so the caller reads the whole symbol
// plainly.
std::optional<std::string> Code39Parser::fullAsciiText(const std::string& plain) {
    std::string text;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (!beginsPair(plain[i])) {
            text += plain[i];
            continue;
        }
        if (i + 1 == plain.size()) {
            return std::nullopt;
        }
        const std::optional<char> character = code39::fullAsciiCharacter(plain.substr(i, 2));
        if (!character) {
            return std::nullopt;
        }
        text += *character;
        // Skips the pair's second character, already consumed.
        ++i;
    }
    return text;
}

// Fits nine elements to the character patterns, then passes over the gap. The row is found by
// matching the module string against the table's pattern column; `modules` keeps what was read so
// failures can be traced.
std::int32_t Code39Parser::readCharacter(std::string& modules) {
    modules = readModules(characterElements, true, code39::characterPatterns());
    readModules(1, true, {"1"});  // the gap is only passed over
    return indexInTable50(code39::characterTable(), 1, modules);
}

bool Code39Parser::readCharacters(std::string& plain) {
    // The loop reads characters until position reaches this bound; the remaining elements are read
    // after the loop.
    const auto dataEnd = static_cast<std::int32_t>(widths.size()) - trailingElements;
    while (position < dataEnd) {
        std::string modules;
        const std::int32_t row = readCharacter(modules);
        if (row < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        plain += characterOf(row);
    }
    // A symbol of start and stop alone has no character left to read.
    if (position == static_cast<std::int32_t>(widths.size()) - characterElements) {
        return true;
    }
    // The character before the stop is data too: no check character is verified.
    std::string modules;
    const std::int32_t row = readCharacter(modules);
    if (row < 0) {
        trace("Invalid checksum");
        return false;
    }
    plain += characterOf(row);
    return true;
}

bool Code39Parser::parse39() {
    // Reset first, so a failed or plain read reports "]A0".
    readAsFullAscii = false;
    const std::string start = readModules(characterElements, true, {code39::startStopPattern});
    readModules(1, true, {"1"});
    if (start != code39::startStopPattern) {
        trace([&] { return "Start pattern code 39 not recognized: " + start; });
        return false;
    }
    std::string plain;
    if (!readCharacters(plain)) {
        return false;
    }
    const std::string stop = readModules(characterElements, true, {code39::startStopPattern});
    if (stop != code39::startStopPattern) {
        trace([&] { return "Stop pattern code 39 not recognized: " + stop; });
        return false;
    }
    const std::optional<std::string> decoded =
        fullAscii ? fullAsciiText(plain) : std::optional<std::string>();
    // The flag is set only when decoding succeeded and changed something; for example "ABC"
    // decodes to itself and still reports "]A0".
    readAsFullAscii = decoded && *decoded != plain;
    appendText(decoded ? *decoded : plain);
    return true;
}

}  // namespace vorlinde
