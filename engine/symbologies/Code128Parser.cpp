#include "symbologies/Code128Parser.h"

#include "core/BarcodeData.h"
#include "core/EngineUtil.h"

namespace vorlinde {

using code128::CodeSet;
using code128::Function;

namespace {

// The stop pattern and the check character follow the last data character.
constexpr std::int32_t trailingElements = 13;
constexpr std::int32_t elementsPerCharacter = 6;
constexpr std::int32_t stopElements = 7;
constexpr std::int32_t checkModulus = 103;
constexpr char groupSeparator = 29;
// The engine's escape for FNC1 in the text.
constexpr std::string_view function1Escape = "~d202";

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

struct Code128Parser::DecodingState {
    CodeSet current = CodeSet::B;
    // A SHIFT reads the next character from the other of sets A and B.
    bool shiftPending = false;
    // Two FNC4 in a row latch the extended characters (128 to 255); one FNC4 turns the
    // next character over to the other half.
    bool extendedLatched = false;
    bool extendedShift = false;
    // Data characters so far, and whether the first was a letter or a digit pair: FNC1
    // right after such a first character marks an AIM application.
    std::int32_t dataCharacters = 0;
    bool firstIsLetterOrPair = false;
    std::int32_t sum = 0;
    std::int32_t weight = 1;
};

Code128Parser::Code128Parser() {
    startPatterns = code128::startPatterns();
    stopPattern = code128::stopPattern;
    maxModules = 4;
    charModules = 11;
}

std::int32_t Code128Parser::getSymbology() const {
    return CODE128;
}

std::string Code128Parser::getSymbologyIdentifier() const {
    return std::string("]C") + identifierModifier;
}

bool Code128Parser::parse() {
    return parseBothDirections([this] { return parse128(); });
}

void Code128Parser::appendCharacters(DecodingState& state, CodeSet set,
                                     const std::string& characters) {
    if (state.dataCharacters == 0) {
        state.firstIsLetterOrPair = set == CodeSet::C || isLetter(characters[0]);
    }
    ++state.dataCharacters;
    if (set == CodeSet::C) {
        appendText(characters);
        return;
    }
    const bool extended = state.extendedLatched != state.extendedShift;
    state.extendedShift = false;
    const auto byte = static_cast<unsigned char>(characters[0]);
    appendText(std::string(1, static_cast<char>(extended ? byte + 128 : byte)));
}

void Code128Parser::appendFunction1(const DecodingState& state) {
    code += function1Escape;
    if (state.dataCharacters == 0) {
        identifierModifier = '1';
    } else if (state.dataCharacters == 1 && state.firstIsLetterOrPair &&
               identifierModifier == '0') {
        identifierModifier = '2';
    } else {
        data += groupSeparator;
    }
}

void Code128Parser::takeValue(DecodingState& state, CodeSet set, std::int32_t value) {
    const code128::ValueMeaning& meaning = code128::meaning(set, value);
    switch (meaning.function) {
        case Function::None:
            appendCharacters(state, set, meaning.characters);
            break;
        case Function::FNC1:
            appendFunction1(state);
            break;
        case Function::FNC4:
            // A second FNC4 before any character latches or unlatches.
            if (state.extendedShift) {
                state.extendedLatched = !state.extendedLatched;
                state.extendedShift = false;
            } else {
                state.extendedShift = true;
            }
            break;
        case Function::Shift:
            state.shiftPending = true;
            break;
        case Function::CodeA:
            state.current = CodeSet::A;
            break;
        case Function::CodeB:
            state.current = CodeSet::B;
            break;
        case Function::CodeC:
            state.current = CodeSet::C;
            break;
        case Function::FNC2:
        case Function::FNC3:
            break;
    }
}

bool Code128Parser::parse128() {
    identifierModifier = '0';
    DecodingState state;
    const std::string start = readModules(elementsPerCharacter, true, code128::startPatterns());
    const std::int32_t startIndex = indexOfPattern(code128::startPatterns(), start);
    if (startIndex < 0) {
        trace([&] { return "Start pattern code 128 not recognized: " + start; });
        return false;
    }
    static constexpr CodeSet startSets[] = {CodeSet::A, CodeSet::B, CodeSet::C};
    state.current = startSets[startIndex];
    state.sum = 103 + startIndex;

    const VectorString& patterns = code128::characterPatterns();
    const auto dataEnd = static_cast<std::int32_t>(widths.size()) - trailingElements;
    while (position < dataEnd) {
        const std::string modules = readModules(elementsPerCharacter, true, patterns);
        const std::int32_t value = indexOfPattern(patterns, modules);
        if (value < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        // Kept reduced as it grows: only the remainder matters, and a long run of
        // elements must not overflow the sum.
        state.sum = (state.sum + value * state.weight) % checkModulus;
        ++state.weight;
        CodeSet set = state.current;
        if (state.shiftPending) {
            set = state.current == CodeSet::A ? CodeSet::B : CodeSet::A;
            state.shiftPending = false;
        }
        takeValue(state, set, value);
    }
    return readCheckAndStop(state);
}

bool Code128Parser::readCheckAndStop(const DecodingState& state) {
    const VectorString& patterns = code128::characterPatterns();
    const std::string checkModules = readModules(elementsPerCharacter, true, patterns);
    const std::int32_t check = indexOfPattern(patterns, checkModules);
    const std::int32_t computed = state.sum % checkModulus;
    if (check != computed) {
        trace([&] {
            return "Checksum does not match: " + formatInteger(check) + " <> " +
                   formatInteger(computed);
        });
        return false;
    }

    const std::string stop = readModules(stopElements, true, {code128::stopPattern});
    if (stop != code128::stopPattern) {
        trace([&] { return "Stop pattern code 128 not recognized: " + stop; });
        return false;
    }
    return true;
}

}  // namespace vorlinde
