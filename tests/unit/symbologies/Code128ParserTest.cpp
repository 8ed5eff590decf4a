/*
 * Tests the Code 128 parser end to end. Module strings come from symbol values through
 * Code128Symbol, or from zint, and WidthSequence turns them into pixel widths, read forward or
 * reversed. The data, escaped text and symbology identifier are then compared. Failure cases put a
 * TraceRecorder around the parse and check the exact debug messages. parse128 makes one attempt in
 * the measured direction. The message counts below show that parse() tries the widths as measured
 * and then reversed.
 */
#include "symbologies/Code128Parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Code128Symbol.h"
#include "TraceRecorder.h"
#include "core/BarcodeData.h"
#include "support/WidthSequence.h"
#include "support/ZintEncoder.h"

namespace vorlinde {
namespace {

using test::Code128Symbol;
using test::WidthSequence;
using test::ZintEncoder;

// Start values select the first code set: 103 for A, 104 for B, 105 for C, whose values read as
// digit pairs.
constexpr std::int32_t START_A = 103;
constexpr std::int32_t START_B = 104;
constexpr std::int32_t START_C = 105;

// What a parse gives: the data, the escaped text and the symbology identifier.
struct Decoded {
    std::string data;
    std::string text;
    // Cases that leave the identifier out expect "]C0". FNC1 first gives "]C1", and FNC1 after one
    // letter or digit pair gives "]C2".
    std::string identifier = "]C0";

    // The defaulted comparison checks all three fields, so one EXPECT_EQ on an optional Decoded
    // covers data, text and identifier.
    bool operator==(const Decoded&) const = default;
};

// Found by gtest through argument-dependent lookup to print a Decoded in failure output. The data
// goes through PrintToString so its control bytes show escaped.
void PrintTo(const Decoded& decoded, std::ostream* out) {
    *out << ::testing::PrintToString(decoded.data) << " / " << decoded.text << " / "
         << decoded.identifier;
}

// Decodes the module string at 3 px per module, in the given direction.
std::optional<Decoded> decodeAll(const std::string& modules, bool reversed = false) {
    Code128Parser parser;
    // Three pixels per module; reversed hands the parser the widths right to left, as if measured
    // from the other end.
    parser.setWidths(WidthSequence(modules).moduleWidth(3).reversed(reversed).widths());
    if (!parser.parse()) {
        return std::nullopt;
    }
    // getData gives the raw bytes and getCode the text, where control characters appear as ~dNNN,
    // FNC1 as ~d202 and a tilde doubled.
    return Decoded{parser.getData(), parser.getCode(), parser.getSymbologyIdentifier()};
}

std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    const std::optional<Decoded> decoded = decodeAll(modules, reversed);
    // Keeps only the data, for tests that don't care about text or identifier.
    return decoded ? std::optional<std::string>(decoded->data) : std::nullopt;
}

struct ValuesCase {
    const char* name;
    std::int32_t start;
    std::vector<std::int32_t> values;
    Decoded decoded;
};

TEST(Code128ParserTest, DecodesSymbolValuesInBothDirections) {
    using std::string_literals::operator""s;
    // Example "FNC1 inside GS1": START_C, then 102 FNC1 first marks GS1 (]C1), 10 gives "10", 100
    // switches to B, 33 gives "A", 102 becomes a group separator, 99 switches back to C, and 21
    // gives "21". Example "SHIFT reads one character in A": from B, 98 shifts so 65 reads as set
    // A's 0x01, then 33 reads in B as "A".
    const std::vector<ValuesCase> cases = {
        {"empty symbol", START_B, {}, {"", ""}},
        {"set C digits", START_C, {12, 34}, {"1234", "1234"}},
        {"SHIFT reads one character in B", START_A, {98, 65, 33}, {"aA", "aA"}},
        {"SHIFT reads one character in A", START_B, {98, 65, 33}, {"\x01"s + "A", "~d001A"}},
        {"CODE C from B", START_B, {99, 5}, {"05", "05"}},
        {"CODE A and CODE B from C", START_C, {1, 101, 33, 99, 2, 100, 65}, {"01A02a", "01A02a"}},
        {"CODE A from B, CODE B from A",
         START_B,
         {65, 101, 65, 100, 65},
         {"a\x01"s + "a", "a~d001a"}},
        {"FNC1 first marks GS1", START_A, {102, 33}, {"A", "~d202A", "]C1"}},
        {"FNC1 first in C", START_C, {102, 1, 12}, {"0112", "~d2020112", "]C1"}},
        {"FNC1 inside GS1 ends a field",
         START_C,
         {102, 10, 100, 33, 102, 99, 21},
         {"10A\x1d"s + "21", "~d20210A~d20221", "]C1"}},
        {"FNC1 after one letter marks an AIM application",
         START_B,
         {33, 102, 34},
         {"AB", "A~d202B", "]C2"}},
        {"FNC1 after one digit pair", START_C, {12, 102, 34}, {"1234", "12~d20234", "]C2"}},
        {"FNC1 after a digit", START_B, {17, 102, 34}, {"1\x1d"s + "B", "1~d202B"}},
        {"FNC1 later is a group separator",
         START_B,
         {33, 34, 102, 35, 102},
         {"AB\x1d"s + "C\x1d", "AB~d202C~d202"}},
        {"tilde", START_B, {33, 94, 34}, {"A~B", "A~~B"}},
        {"braces, bar, tilde and DEL", START_B, {91, 92, 93, 94, 95}, {"{|}~\x7f", "{|}~~~d127"}},
        {"FNC2 and FNC3 carry no data", START_B, {97, 33, 96, 34}, {"AB", "AB"}},
        {"FNC4 in B extends the next character",
         START_B,
         {100, 33, 34},
         {"\xc1"s + "B", "\xc1"s + "B"}},
        {"FNC4 in A extends a control character",
         START_A,
         {101, 65, 33},
         {"\x81"s + "A", "\x81"s + "A"}},
        {"FNC4 before SHIFT", START_B, {100, 98, 65, 65}, {"\x81"s + "a", "\x81"s + "a"}},
        {"two FNC4 latch, one shifts back, two more unlatch",
         START_B,
         {100, 100, 33, 34, 100, 35, 36, 100, 100, 37},
         {"\xc1\xc2"s + "C\xc4" + "E", "\xc1\xc2"s + "C\xc4" + "E"}},
        {"control characters",
         START_A,
         {64, 65, 91, 95, 0},
         {std::string("\0\x01\x1b\x1f ", 5), "~d000~d001~d027~d031 "}},
        {"quote and backslash", START_B, {2, 60}, {"\"\\", "\"\\"}},
        {"set C 99 and above", START_C, {99, 0}, {"9900", "9900"}},
    };
    for (const ValuesCase& c : cases) {
        // Built with the correct modulo-103 check value, so only the values under test can make a
        // case fail.
        const std::string modules = Code128Symbol::modules(c.start, c.values);
        for (bool reversed : {false, true}) {
            // Each case must give the same result whichever end the widths start from.
            EXPECT_EQ(decodeAll(modules, reversed), c.decoded)
                << c.name << (reversed ? ", reversed" : "");
        }
    }
}

// Every data value of each code set, as ISO/IEC 15417 defines it.
TEST(Code128ParserTest, EveryDataValueOfEachCodeSet) {
    // Set A maps values 0 to 63 onto ASCII 32 to 95 and 64 to 95 onto control codes 0 to 31. For
    // example 65 gives 0x01 in A and 'a' (65 + 32) in B.
    for (std::int32_t value = 0; value < 96; ++value) {
        const char setA = static_cast<char>(value < 64 ? value + 32 : value - 64);
        EXPECT_EQ(decode(Code128Symbol::modules(START_A, {value})), std::string(1, setA))
            << "set A " << value;
        EXPECT_EQ(decode(Code128Symbol::modules(START_B, {value})),
                  std::string(1, static_cast<char>(value + 32)))
            << "set B " << value;
    }
    for (std::int32_t value = 0; value < 100; ++value) {
        // Set C value 7 must read as the two characters "07", with a leading zero.
        const std::string pair{static_cast<char>('0' + value / 10),
                               static_cast<char>('0' + value % 10)};
        EXPECT_EQ(decode(Code128Symbol::modules(START_C, {value})), pair) << "set C " << value;
    }
}

TEST(Code128ParserTest, ShiftAndCodeChangesCountInTheChecksum) {
    // With SHIFT weighted like a data character the check is (103 + 98 + 130 + 99) % 103.
    EXPECT_EQ(Code128Symbol::checkValue(START_A, {98, 65, 33}), 18);
    EXPECT_EQ(decode(Code128Symbol::modulesWithCheck(START_A, {98, 65, 33}, 18)), "aA");
    // Check for START_C {12, 34}: 105 + 12 + 34 × 2 = 185, and 185 % 103 = 82.
    EXPECT_EQ(decode(Code128Symbol::modulesWithCheck(START_C, {12, 34}, 82)), "1234");
}

struct ZintCase {
    const char* data;
    // Extra zint command-line options; "--esc" makes zint read the backslash escapes in data as
    // control characters.
    const char* options;
    int symbology;
    std::string text;
};

// Symbols from an independent encoder, which picks its own code sets, shifts and checks.
TEST(Code128ParserTest, DecodesSymbolsEncodedByZint) {
    // These cases need the zint command; without it the test is skipped rather than failed.
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    // For GS1_128 the bracketed application identifiers become FNC1-separated fields. The expected
    // data has no leading FNC1 and a 0x1d between the fields.
    const std::vector<ZintCase> cases = {
        {"ABC", "", ZintEncoder::CODE128, "ABC"},
        {"Hello, World!", "", ZintEncoder::CODE128, "Hello, World!"},
        {"1234567890", "", ZintEncoder::CODE128, "1234567890"},
        {"abc123456def", "", ZintEncoder::CODE128, "abc123456def"},
        {"\\x01\\x02ABC\\x1F", "--esc", ZintEncoder::CODE128,
         "\x01\x02"
         "ABC\x1f"},
        {"ab\\tcd\\ref", "--esc", ZintEncoder::CODE128, "ab\tcd\ref"},
        {"~tilde~", "", ZintEncoder::CODE128, "~tilde~"},
        {"x", "", ZintEncoder::CODE128, "x"},
        {"[01]12345678901231", "", ZintEncoder::GS1_128, "0112345678901231"},
        {"[10]ABC[21]12", "", ZintEncoder::GS1_128,
         "10ABC\x1d"
         "2112"},
    };
    for (const ZintCase& c : cases) {
        const std::string modules = ZintEncoder::moduleString(c.symbology, c.data, c.options);
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(modules, reversed), c.text)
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
    // The single trace message the failed attempt must leave, compared exactly.
    std::string message;
};

// One decoding attempt in the measured direction, and what it traced.
TEST(Code128ParserTest, EachFailureTracesItsMessage) {
    // The module string of the stop, kept apart so cases can append it to broken contents.
    const std::string stop = "2331112";
    const std::string startB = Code128Symbol::pattern(START_B);
    // Expected check 34 comes from 104 + 33 = 137, and 137 % 103 = 34. An unrecognised check
    // pattern is reported as -1. In "broken stop" the first 18 modules are the start, data and
    // check patterns, followed by an altered stop.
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
        // Hand-written widths override the module string; they let a case reach the parser with
        // widths that no module string at 3 px would give.
        parser.setWidths(c.widths.empty() ? WidthSequence(c.modules).moduleWidth(3).widths()
                                          : c.widths);
        // parse128 is a single attempt in the measured direction, so each case must trace exactly
        // one message.
        EXPECT_FALSE(parser.parse128()) << c.name;
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST(Code128ParserTest, WrongCheckFailsInBothDirections) {
    test::TraceRecorder recorder;
    Code128Parser parser;
    // Check 0 against a correct 104 + 33 + 34 × 2 = 205, and 205 % 103 = 102.
    parser.setWidths(WidthSequence(Code128Symbol::modulesWithCheck(START_B, {33, 34}, 0))
                         .moduleWidth(2)
                         .widths());
    EXPECT_FALSE(parser.parse());
    // Two messages: forward fails on the checksum, then the reversed attempt fails at the start
    // pattern.
    ASSERT_EQ(recorder.messages().size(), 2U);
    EXPECT_EQ(recorder.messages()[0], "Checksum does not match: 0 <> 102");
    EXPECT_EQ(recorder.messages()[1].rfind("Start pattern code 128 not recognized: ", 0), 0U);
}

// Forward reading fails at the start pattern with one message. The reversed attempt then succeeds,
// so parse() reports success.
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
    // The expected silence holds even though the recorder is active during parse(), because
    // debugging is switched on only after this parser exists.
    Code128Parser parser;  // built before the recorder switches debugging on
    test::TraceRecorder recorder;
    parser.setWidths(WidthSequence("2112142331112").widths());
    EXPECT_FALSE(parser.parse());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(Code128ParserTest, ModuleSumCorrectionRescuesJitteredWidths) {
    const std::string modules = Code128Symbol::modules(START_B, {33, 34, 35, 65, 66, 67});
    // Twenty seeds of 0.8 px jitter at 4 px per module must all decode to the same text.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Code128Parser parser;
        parser.setWidths(WidthSequence(modules).moduleWidth(4).jitter(0.8, seed).widths());
        EXPECT_TRUE(parser.parse()) << "seed " << seed;
        EXPECT_EQ(parser.getCode(), "ABCabc") << "seed " << seed;
    }
}

TEST(Code128ParserTest, TooFewWidthsFail) {
    // Each of these, from nothing up to thirteen elements, is fewer widths than a full symbol, and
    // parse() must refuse rather than read past the end.
    for (const std::string modules : {"", "2", "211214", "2331112", "2112142331112"}) {
        Code128Parser parser;
        parser.setWidths(WidthSequence(modules).moduleWidth(2).widths());
        EXPECT_FALSE(parser.parse()) << modules;
    }
}

}  // namespace
}  // namespace vorlinde
