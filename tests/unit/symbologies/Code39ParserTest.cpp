#include "symbologies/Code39Parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ParserHarness.h"
#include "core/BarcodeData.h"
#include "support/WidthSequence.h"
#include "support/ZintEncoder.h"
#include "symbologies/Code39Tables.h"

namespace vorlinde {
namespace {

using test::parseTraced;
using test::ZintEncoder;

// Start, the characters of `data` (each a character of the table) and stop, with the
// narrow gaps between them, built from our own table.
std::string symbol(const std::string& data) {
    std::string modules = code39::startStopPattern + "1";
    for (char c : data) {
        bool found = false;
        for (const auto& row : code39::characterTable()) {
            if (!row[0].empty() && row[0][0] == c) {
                modules += std::string(row[1]) + "1";
                found = true;
                break;
            }
        }
        if (!found) {
            ADD_FAILURE() << "no Code 39 character " << c;
        }
    }
    return modules + code39::startStopPattern;
}

std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    return test::decodeModules<Code39Parser>(modules, reversed);
}

TEST(Code39ParserTest, ReportsCode39) {
    EXPECT_EQ(Code39Parser().getSymbology(), CODE39);
}

// The data and the symbology identifier of a parse with full ASCII on or off.
struct Reading {
    std::string data;
    std::string identifier;

    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& reading, std::ostream* out) {
    *out << ::testing::PrintToString(reading.data) << " " << reading.identifier;
}

std::optional<Reading> read(const std::string& modules, bool fullAscii, bool reversed = false) {
    Code39Parser parser;
    parser.setFullAscii(fullAscii);
    parser.setWidths(test::WidthSequence(modules).moduleWidth(3).reversed(reversed).widths());
    if (!parser.parse()) {
        return std::nullopt;
    }
    return Reading{parser.getData(), parser.getSymbologyIdentifier()};
}

TEST(Code39ParserTest, DecodesCharactersAndPairs) {
    using std::string_literals::operator""s;
    struct Case {
        std::string characters;
        Reading fullAscii;  // with full ASCII on; off, every symbol reads as its characters
    };
    const std::vector<Case> cases = {
        {"A", {"A", "]A0"}},
        {"ABC", {"ABC", "]A0"}},
        {"+A1", {"a1", "]A4"}},
        {"$A1", {"\x01"s + "1", "]A4"}},
        {"$M", {"\r", "]A4"}},
        {"%U1", {"\0"s + "1", "]A4"}},
        {"A/B", {"A\"", "]A4"}},
        {"+A", {"a", "]A4"}},  // a pair right before the stop
        {"AB+C+D", {"ABcd", "]A4"}},
        {"%S", {"~", "]A4"}},
        {"/M/N", {"-.", "]A4"}},  // the standard's other forms of "-" and "."
        {"%X%Y%Z", {"\x7f\x7f\x7f", "]A4"}},
        {"*", {"*", "]A0"}},
        {"", {"", "]A0"}},
        {"0123456789-. ", {"0123456789-. ", "]A0"}},
        // A pair no full-ASCII character has: the whole symbol reads plainly.
        {"ABC-123 $/+%", {"ABC-123 $/+%", "]A0"}},
        {"+A$/", {"+A$/", "]A0"}},
        {"A+", {"A+", "]A0"}},  // a pair cut short by the stop
        {"+12", {"+12", "]A0"}},
        {"%%", {"%%", "]A0"}},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            const std::string direction = reversed ? " reversed" : "";
            EXPECT_EQ(read(symbol(c.characters), true, reversed), c.fullAscii)
                << c.characters << direction;
            EXPECT_EQ(read(symbol(c.characters), false, reversed), (Reading{c.characters, "]A0"}))
                << c.characters << direction << " plain";
        }
    }
}

TEST(Code39ParserTest, FullAsciiRoundTripOfAllCodes) {
    for (int charCode = 0; charCode < 128; ++charCode) {
        const std::string& form = code39::fullAsciiTable()[static_cast<std::size_t>(charCode)];
        const std::string character(1, static_cast<char>(charCode));
        // In the middle and at the end, where a pair ends right before the stop.
        EXPECT_EQ(decode(symbol("X" + form + "Y")), "X" + character + "Y") << charCode;
        EXPECT_EQ(decode(symbol("X" + form)), "X" + character) << charCode;
    }
}

TEST(Code39ParserTest, FullAsciiRoundTripThroughZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    // Sixteen codes per symbol (zint cannot encode code 0 in its input).
    for (int first = 1; first < 128; first += 16) {
        std::string data;
        std::string text;
        for (int charCode = first; charCode < std::min(first + 16, 128); ++charCode) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\x%02X", charCode);
            data += escape;
            text += static_cast<char>(charCode);
        }
        const std::string modules =
            ZintEncoder::moduleString(ZintEncoder::CODE39_FULL_ASCII, data, "--esc");
        EXPECT_EQ(decode(modules), text) << data;
    }
}

TEST(Code39ParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    struct Case {
        int symbology;
        std::string data;
        std::string text;
    };
    const std::vector<Case> cases = {
        {ZintEncoder::CODE39, "ABC", "ABC"},
        {ZintEncoder::CODE39, "CODE-39 TEST.1", "CODE-39 TEST.1"},
        {ZintEncoder::CODE39, "12345", "12345"},
        {ZintEncoder::CODE39_FULL_ASCII, "abc", "abc"},
        {ZintEncoder::CODE39_FULL_ASCII, "Done!", "Done!"},
        {ZintEncoder::CODE39_FULL_ASCII, "a~b", "a~b"},
        {ZintEncoder::CODE39_FULL_ASCII, "Hello, World", "Hello, World"},
    };
    for (const Case& c : cases) {
        const std::string modules = ZintEncoder::moduleString(c.symbology, c.data);
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(modules, reversed), c.text) << c.data << reversed;
        }
    }
}

struct FailureCase {
    const char* name;
    std::string modules;
    std::vector<std::string> messages;
};

TEST(Code39ParserTest, EachFailureTracesItsMessage) {
    const std::string start = code39::startStopPattern + "1";
    const std::string stop = code39::startStopPattern;
    const std::string a = "211112112";
    const std::vector<FailureCase> cases = {
        {"unknown character",
         start + "111111111" + "1" + a + "1" + stop,
         {"Pattern not recognized: 111111111", "Start pattern code 39 not recognized: "}},
        {"unknown second half of a pair",
         start + "121112121" + "1" + "111111111" + "1" + a + "1" + stop,
         {"Pattern not recognized: 111111111", "Start pattern code 39 not recognized: "}},
        {"unknown last character",
         start + a + "1" + "111111111" + "1" + stop,
         {"Invalid checksum", "Start pattern code 39 not recognized: "}},
        {"broken stop",
         start + a + "1" + "121121212",
         {"Stop pattern code 39 not recognized: 121121212",
          "Start pattern code 39 not recognized: "}},
    };
    for (const FailureCase& c : cases) {
        const test::TracedParse result = parseTraced<Code39Parser>(c.modules);
        EXPECT_FALSE(result.decoded) << c.name;
        EXPECT_EQ(result.messages, c.messages) << c.name;
    }
}

// Backwards the start character is the pattern of "P", whose widths do not even calibrate
// as a start character.
TEST(Code39ParserTest, MeasuredRightToLeftFailsForwardThenDecodes) {
    const test::TracedParse result = parseTraced<Code39Parser>(
        test::WidthSequence(symbol("AB")).moduleWidth(3).reversed().widths());
    EXPECT_TRUE(result.decoded);
    EXPECT_EQ(result.code, "AB");
    EXPECT_EQ(result.messages, std::vector<std::string>{"Start pattern code 39 not recognized: "});
}

// Each character has three wide elements; a wide element measured barely wider than a
// narrow one is restored by the module-sum correction.
TEST(Code39ParserTest, CorrectionRestoresAThirdWideElement) {
    VectorDouble widths = test::WidthSequence(symbol("ABC")).moduleWidth(4).widths();
    // "B" is 112112112 at elements 20 to 28; its third element is wide (8 px).
    widths[22] = 5.6;
    EXPECT_EQ(test::decodeWidths<Code39Parser>(widths), "ABC");
    // Both narrow-measured wide elements are restored, one per correction pass.
    widths[28] = 5.6;
    EXPECT_EQ(test::decodeWidths<Code39Parser>(widths), "ABC");
    // A wide element measured no wider than a narrow one is taken as narrow for certain.
    widths[22] = 4.0;
    EXPECT_EQ(test::decodeWidths<Code39Parser>(widths), std::nullopt);
}

TEST(Code39ParserTest, InkSpreadAndJitter) {
    const std::string modules = symbol("VORLINDE-39");
    for (double spread : {-1.0, 0.0, 1.0}) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            const VectorDouble widths = test::WidthSequence(modules)
                                            .moduleWidth(4)
                                            .inkSpread(spread)
                                            .jitter(0.6, seed)
                                            .widths();
            EXPECT_EQ(test::decodeWidths<Code39Parser>(widths), "VORLINDE-39")
                << spread << " " << seed;
        }
    }
}

TEST(Code39ParserTest, TooShortFails) {
    const std::string modules = symbol("AB");
    for (std::size_t length : {0U, 9U, 10U, 19U, 28U, 38U}) {
        EXPECT_EQ(decode(modules.substr(0, length)), std::nullopt) << length;
    }
}

}  // namespace
}  // namespace vorlinde
