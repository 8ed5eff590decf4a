#include "symbologies/Code39Parser.h"

#include "core/BarcodeData.h"
#include "symbologies/Code39Tables.h"

namespace vorlinde {

namespace {

constexpr std::int32_t characterElements = 9;
// The last character, its gap and the stop character.
constexpr std::int32_t trailingElements = 21;

std::string characterOf(std::int32_t row) {
    return std::string(code39::characterTable()[static_cast<std::size_t>(row)][0]);
}

bool beginsPair(const std::string& character) {
    return character == "%" || character == "/" || character == "+";
}

}  // namespace

Code39Parser::Code39Parser() {
    startPatterns = {code39::startStopPattern};
    stopPattern = code39::startStopPattern;
    maxModules = 2;
    charModules = 12;
}

std::int32_t Code39Parser::getSymbology() const {
    return CODE39;
}

bool Code39Parser::parse() {
    return parseBothDirections([this] { return parse39(); });
}

std::int32_t Code39Parser::readCharacter(std::string& modules) {
    modules = readModules(characterElements, true, code39::characterPatterns());
    readModules(1, true, {"1"});  // the gap is only passed over
    return indexInTable50(code39::characterTable(), 1, modules);
}

bool Code39Parser::readFullAsciiPair(const std::string& first) {
    std::string modules;
    const std::int32_t row = readCharacter(modules);
    if (row < 0) {
        trace([&] { return "Pattern not recognized: " + modules; });
        return false;
    }
    const std::string pair = first + characterOf(row);
    const std::int32_t charCode = indexOfPattern(code39::fullAsciiTable(), pair);
    if (charCode < 0) {
        trace([&] { return "Pattern not recognized: " + pair; });
        return false;
    }
    if (charCode >= 32) {
        appendText(std::string(1, static_cast<char>(charCode)));
    } else {
        appendCharCode(charCode);
    }
    return true;
}

bool Code39Parser::onlyStopLeft() const {
    return position == static_cast<std::int32_t>(widths.size()) - characterElements;
}

bool Code39Parser::parse39() {
    const std::string start = readModules(characterElements, true, {code39::startStopPattern});
    readModules(1, true, {"1"});
    if (start != code39::startStopPattern) {
        trace([&] { return "Start pattern code 39 not recognized: " + start; });
        return false;
    }
    const auto dataEnd = static_cast<std::int32_t>(widths.size()) - trailingElements;
    while (position < dataEnd) {
        std::string modules;
        const std::int32_t row = readCharacter(modules);
        if (row < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        const std::string character = characterOf(row);
        if (!beginsPair(character)) {
            appendText(character);
        } else if (!readFullAsciiPair(character)) {
            return false;
        }
    }
    // A pair may have taken the character before the stop: then there is no last
    // character left to read, and reading one would swallow the stop.
    if (!onlyStopLeft()) {
        std::string modules;
        const std::int32_t row = readCharacter(modules);
        if (row < 0) {
            trace("Invalid checksum");
            return false;
        }
        appendText(characterOf(row));
    }
    const std::string stop = readModules(characterElements, true, {code39::startStopPattern});
    if (stop != code39::startStopPattern) {
        trace([&] { return "Stop pattern code 39 not recognized: " + stop; });
        return false;
    }
    return true;
}

}  // namespace vorlinde
