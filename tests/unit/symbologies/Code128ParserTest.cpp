#include "symbologies/Code128Parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Code128Symbol.h"
#include "TraceRecorder.h"
#include "ZintSymbol.h"
#include "core/BarcodeData.h"
#include "support/WidthSequence.h"

namespace vorlinde {
namespace {

using test::Code128Symbol;
using test::WidthSequence;
using test::ZintSymbol;

constexpr std::int32_t START_A = 103;
constexpr std::int32_t START_B = 104;
constexpr std::int32_t START_C = 105;

// Decodes the module string at 3 px per module, in the given direction.
std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    Code128Parser parser;
    parser.setWidths(WidthSequence(modules).moduleWidth(3).reversed(reversed).widths());
    if (!parser.parse()) {
        return std::nullopt;
    }
    return parser.getCode();
}

struct ValuesCase {
    const char* name;
    std::int32_t start;
    std::vector<std::int32_t> values;
    std::string text;
};

TEST(Code128ParserTest, DecodesSymbolValuesInBothDirections) {
    const std::vector<ValuesCase> cases = {
        {"empty symbol", START_B, {}, ""},
        {"set C digits", START_C, {12, 34}, "1234"},
        {"SHIFT reads one character in B", START_A, {98, 65, 33}, "aA"},
        {"SHIFT reads one character in A", START_B, {98, 65, 33}, std::string("\x01") + "A"},
        {"CODE C from B", START_B, {99, 5}, "05"},
        {"CODE A and CODE B from C", START_C, {1, 101, 33, 99, 2, 100, 65}, "01A02a"},
        {"CODE A from B, CODE B from A",
         START_B,
         {65, 101, 65, 100, 65},
         "a\x01"
         "a"},
        {"FNC1 in A", START_A, {102, 33}, "~d202A"},
        {"FNC1 in B", START_B, {33, 102}, "A~d202"},
        {"FNC1 in C", START_C, {102, 1, 12}, "~d2020112"},
        {"tilde", START_B, {33, 94, 34}, "A~~B"},
        {"parentheses and markers of B", START_B, {91, 92, 93, 95}, "(_92)_95"},
        {"FNC2, FNC3, FNC4 in B", START_B, {97, 96, 100}, "_97_96_100"},
        {"FNC4 in A", START_A, {101, 97}, "_101_97"},
        {"control characters", START_A, {64, 65, 91, 95, 0}, std::string("\0\x01\x1b\x1f ", 5)},
        {"quote and backslash", START_B, {2, 60}, "\"\\"},
        {"set C 99 and above", START_C, {99, 0}, "9900"},
    };
    for (const ValuesCase& c : cases) {
        const std::string modules = Code128Symbol::modules(c.start, c.values);
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(modules, reversed), c.text)
                << c.name << (reversed ? ", reversed" : "");
        }
    }
}

TEST(Code128ParserTest, ShiftAndCodeChangesCountInTheChecksum) {
    // With SHIFT weighted like a data character the check is (103 + 98 + 130 + 99) % 103.
    EXPECT_EQ(Code128Symbol::checkValue(START_A, {98, 65, 33}), 18);
    EXPECT_EQ(decode(Code128Symbol::modulesWithCheck(START_A, {98, 65, 33}, 18)), "aA");
    EXPECT_EQ(decode(Code128Symbol::modulesWithCheck(START_C, {12, 34}, 82)), "1234");
}

struct ZintCase {
    const char* data;
    const char* options;
    int symbology;
    std::string text;
};

// Symbols from an independent encoder, which picks its own code sets, shifts and checks.
TEST(Code128ParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintSymbol::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    const std::vector<ZintCase> cases = {
        {"ABC", "", ZintSymbol::CODE128, "ABC"},
        {"Hello, World!", "", ZintSymbol::CODE128, "Hello, World!"},
        {"1234567890", "", ZintSymbol::CODE128, "1234567890"},
        {"abc123456def", "", ZintSymbol::CODE128, "abc123456def"},
        {"\\x01\\x02ABC\\x1F", "--esc", ZintSymbol::CODE128,
         "\x01\x02"
         "ABC\x1f"},
        {"ab\\tcd\\ref", "--esc", ZintSymbol::CODE128, "ab\tcd\ref"},
        {"~tilde~", "", ZintSymbol::CODE128, "~~tilde~~"},
        {"x", "", ZintSymbol::CODE128, "x"},
        {"[01]12345678901231", "", ZintSymbol::GS1_128, "~d2020112345678901231"},
        {"[10]ABC[21]12", "", ZintSymbol::GS1_128, "~d20210ABC~d2022112"},
    };
    for (const ZintCase& c : cases) {
        const std::optional<std::string> modules =
            ZintSymbol::modules(c.symbology, c.data, c.options);
        ASSERT_TRUE(modules.has_value()) << c.data;
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(*modules, reversed), c.text)
                << c.data << (reversed ? ", reversed" : "");
        }
    }
}

TEST(Code128ParserTest, ReportsCode128) {
    EXPECT_EQ(Code128Parser().getSymbology(), CODE128);
}

struct FailureCase {
    const char* name;
    std::string modules;
    VectorDouble widths;  // used instead of the modules when not empty
    std::string message;
};

// One decoding attempt in the measured direction, and what it traced.
TEST(Code128ParserTest, EachFailureTracesItsMessage) {
    const std::string stop = "2331112";
    const std::string startB = Code128Symbol::pattern(START_B);
    const std::vector<FailureCase> cases = {
        {"no start pattern",
         Code128Symbol::pattern(0) + Code128Symbol::pattern(1) + stop,
         {},
         "Start pattern code 128 not recognized: 212222"},
        {"calibration fails",
         "",
         {6, 3, 3, 12, 3, 6, 6, 9, 9, 3, 3, 3, 15},
         "Start pattern code 128 not recognized: "},
        {"foreign data pattern",
         startB + "111134" + Code128Symbol::pattern(1) + stop,
         {},
         "Pattern not recognized: 111134"},
        {"wrong check value",
         Code128Symbol::modulesWithCheck(START_B, {33}, 5),
         {},
         "Checksum does not match: 5 <> 34"},
        {"unknown check pattern",
         startB + Code128Symbol::pattern(33) + "111134" + stop,
         {},
         "Checksum does not match: -1 <> 34"},
        {"broken stop",
         Code128Symbol::modules(START_B, {33}).substr(0, 18) + "2331113",
         {},
         "Stop pattern code 128 not recognized: 2331113"},
    };
    for (const FailureCase& c : cases) {
        test::TraceRecorder recorder;
        Code128Parser parser;
        parser.setWidths(c.widths.empty() ? WidthSequence(c.modules).moduleWidth(3).widths()
                                          : c.widths);
        EXPECT_FALSE(parser.parse128()) << c.name;
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST(Code128ParserTest, WrongCheckFailsInBothDirections) {
    test::TraceRecorder recorder;
    Code128Parser parser;
    parser.setWidths(WidthSequence(Code128Symbol::modulesWithCheck(START_B, {33, 34}, 0))
                         .moduleWidth(2)
                         .widths());
    EXPECT_FALSE(parser.parse());
    ASSERT_EQ(recorder.messages().size(), 2U);
    EXPECT_EQ(recorder.messages()[0], "Checksum does not match: 0 <> 102");
    EXPECT_EQ(recorder.messages()[1].rfind("Start pattern code 128 not recognized: ", 0), 0U);
}

TEST(Code128ParserTest, MeasuredRightToLeftFailsForwardThenDecodes) {
    test::TraceRecorder recorder;
    Code128Parser parser;
    parser.setWidths(WidthSequence(Code128Symbol::modules(START_C, {12, 34}))
                         .moduleWidth(2)
                         .reversed()
                         .widths());
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(parser.getCode(), "1234");
    ASSERT_EQ(recorder.messages().size(), 1U);
    EXPECT_EQ(recorder.messages()[0].rfind("Start pattern code 128 not recognized: ", 0), 0U);
}

TEST(Code128ParserTest, QuietWithoutTheDebugSwitch) {
    Code128Parser parser;  // built before the recorder switches debugging on
    test::TraceRecorder recorder;
    parser.setWidths(WidthSequence("2112142331112").widths());
    EXPECT_FALSE(parser.parse());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(Code128ParserTest, ModuleSumCorrectionRescuesJitteredWidths) {
    const std::string modules = Code128Symbol::modules(START_B, {33, 34, 35, 65, 66, 67});
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Code128Parser parser;
        parser.setWidths(WidthSequence(modules).moduleWidth(4).jitter(0.8, seed).widths());
        EXPECT_TRUE(parser.parse()) << "seed " << seed;
        EXPECT_EQ(parser.getCode(), "ABCabc") << "seed " << seed;
    }
}

TEST(Code128ParserTest, TooFewWidthsFail) {
    for (const std::string modules : {"", "2", "211214", "2331112", "2112142331112"}) {
        Code128Parser parser;
        parser.setWidths(WidthSequence(modules).moduleWidth(2).widths());
        EXPECT_FALSE(parser.parse()) << modules;
    }
}

}  // namespace
}  // namespace vorlinde
