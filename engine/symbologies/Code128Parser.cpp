#include "symbologies/Code128Parser.h"

#include "core/BarcodeData.h"
#include "core/EngineUtil.h"
#include "symbologies/Code128Tables.h"

namespace vorlinde {

using code128::CodeSet;

namespace {

// The stop pattern and the check character follow the last data character.
constexpr std::int32_t trailingElements = 13;
constexpr std::int32_t elementsPerCharacter = 6;
constexpr std::int32_t stopElements = 7;
constexpr std::int32_t checkModulus = 103;

struct DecodingState {
    CodeSet current = CodeSet::B;
    // A SHIFT changes the set of the next character only.
    bool shiftPending = false;
    CodeSet shift = CodeSet::A;
    std::int32_t sum = 0;
    std::int32_t weight = 1;
};

// Acts on SHIFT and the code-set changes of `set`; false for a value that carries text.
bool changeCodeSet(DecodingState& state, CodeSet set, std::int32_t value) {
    switch (set) {
        case CodeSet::A:
            if (value == code128::SHIFT) {
                state.shift = CodeSet::B;
                state.shiftPending = true;
            } else if (value == code128::CODE_B) {
                state.current = CodeSet::B;
            } else if (value == code128::CODE_C) {
                state.current = CodeSet::C;
            } else {
                return false;
            }
            return true;
        case CodeSet::B:
            if (value == code128::SHIFT) {
                state.shift = CodeSet::A;
                state.shiftPending = true;
            } else if (value == code128::CODE_A) {
                state.current = CodeSet::A;
            } else if (value == code128::CODE_C) {
                state.current = CodeSet::C;
            } else {
                return false;
            }
            return true;
        case CodeSet::C:
            if (value == code128::CODE_A) {
                state.current = CodeSet::A;
            } else if (value == code128::CODE_B) {
                state.current = CodeSet::B;
            } else {
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace

Code128Parser::Code128Parser() {
    startPatterns = code128::startPatterns();
    stopPattern = code128::stopPattern;
    maxModules = 4;
    charModules = 11;
}

std::int32_t Code128Parser::getSymbology() const {
    return CODE128;
}

bool Code128Parser::parse() {
    return parseBothDirections([this] { return parse128(); });
}

void Code128Parser::addToCode(const std::string& text) {
    if (text == "_102") {
        appendCharCode(202);
    } else {
        appendText(text);
    }
}

bool Code128Parser::parse128() {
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
        const CodeSet set = state.shiftPending ? state.shift : state.current;
        state.shiftPending = false;
        const std::int32_t value = indexOfPattern(patterns, modules);
        if (value < 0) {
            trace([&] { return "Pattern not recognized: " + modules; });
            return false;
        }
        // Kept reduced as it grows: only the remainder matters, and a long run of
        // elements must not overflow the sum.
        state.sum = (state.sum + value * state.weight) % checkModulus;
        if (!changeCodeSet(state, set, value)) {
            addToCode(code128::valueText(set, value));
        }
        ++state.weight;
    }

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
