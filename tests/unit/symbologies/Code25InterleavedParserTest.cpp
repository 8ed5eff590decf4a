/*
 * Tests the Interleaved 2 of 5 and Identcode parsers on hand-made widths, on module strings built
 * from the parser's interleaved25Digits table, and on zint symbols. parseTraced reports the
 * decoded flag, code and trace messages of one parse, and decodeModules turns a module string into
 * widths, optionally reversed. A failed forward attempt shows up as a start-pattern message before
 * the reversed attempt.
 */
#include "symbologies/Code25InterleavedParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ParserHarness.h"
#include "core/BarcodeData.h"
#include "support/ZintEncoder.h"
#include "symbologies/IdentcodeParser.h"

namespace vorlinde {
namespace {

using test::parseTraced;
using test::ZintEncoder;

// Narrow 2 px, wide 4 px: start, the pair "12", stop.
const VectorDouble pair12 = {2, 2, 2, 2, 4, 2, 2, 4, 2, 2, 2, 2, 4, 4, 4, 2, 2};

// An Interleaved 2 of 5 module string of an even number of digits, from our table.
std::string symbol(const std::string& digits) {
    // Start: four narrow elements, bar and space alternating.
    std::string modules = "1111";
    // Digits go in pairs; with an odd count the last digit is dropped, and an empty string gives
    // just start and stop.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        // The pair's first digit sets the five bar widths and its second digit the five space
        // widths, interleaved element by element.
        const auto& bars = interleaved25Digits[static_cast<std::size_t>(digits[i] - '0')][1];
        const auto& spaces = interleaved25Digits[static_cast<std::size_t>(digits[i + 1] - '0')][1];
        for (std::size_t k = 0; k < 5; ++k) {
            modules += bars[k];
            modules += spaces[k];
        }
    }
    // Stop: a wide bar, a narrow space and a narrow bar.
    return modules + "211";
}

TEST(Code25InterleavedParserTest, DecodesAPairInBothDirections) {
    // Read forward, the pair decodes without leaving any message.
    const test::TracedParse forward = parseTraced<Code25InterleavedParser>(pair12);
    EXPECT_TRUE(forward.decoded);
    EXPECT_EQ(forward.code, "12");
    EXPECT_TRUE(forward.messages.empty());

    VectorDouble reversed = pair12;
    std::reverse(reversed.begin(), reversed.end());
    const test::TracedParse backward = parseTraced<Code25InterleavedParser>(reversed);
    EXPECT_TRUE(backward.decoded);
    EXPECT_EQ(backward.code, "12");
    // 2, 2, 4, 4 do not calibrate as a start pattern.
    EXPECT_EQ(backward.messages,
              std::vector<std::string>{"Start pattern code 25 not recognized: "});
}

TEST(Code25InterleavedParserTest, DecodesEveryDigitAndNoCheck) {
    for (const std::string digits : {"", "00", "123456", "0123456789", "9876543210", "55"}) {
        for (bool reversed : {false, true}) {
            EXPECT_EQ(test::decodeModules<Code25InterleavedParser>(symbol(digits), reversed),
                      digits)
                << digits << reversed;
        }
    }
}

TEST(Code25InterleavedParserTest, ThreeWideElementsFail) {
    const VectorDouble threeWide = {2, 2, 2, 2, 4, 2, 2, 2, 4, 4, 2, 4, 4, 2, 4, 2, 2};
    // The ten pair elements hold three wide ones, so forward reading fails on the pattern, and the
    // reversed attempt fails at the start.
    const test::TracedParse result = parseTraced<Code25InterleavedParser>(threeWide);
    EXPECT_FALSE(result.decoded);
    ASSERT_EQ(result.messages.size(), 2U);
    EXPECT_EQ(result.messages[0], "Pattern not recognized: 2111221221");
    EXPECT_EQ(result.messages[1].rfind("Start pattern code 25 not recognized: ", 0), 0U);
}

TEST(Code25InterleavedParserTest, TooShortFails) {
    // Thirteen widths are fewer than start, one pair and stop together (seventeen), so the length
    // check fails first.
    const VectorDouble thirteen(pair12.begin(), pair12.begin() + 13);
    const test::TracedParse result = parseTraced<Code25InterleavedParser>(thirteen);
    EXPECT_FALSE(result.decoded);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages[0], "Barcode I 25 too short");
}

TEST(Code25InterleavedParserTest, BrokenStopFails) {
    VectorDouble widths = pair12;
    // Index 14 is the stop's first element, after four start and ten pair elements.
    widths[14] = 2;  // the stop's wide bar printed narrow
    const test::TracedParse result = parseTraced<Code25InterleavedParser>(widths);
    EXPECT_FALSE(result.decoded);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages[0], "Stop pattern code 25 not recognized: 111");
}

// Identcode takes only twelve digits whose last is its check digit; Interleaved 2 of 5
// takes every symbol, Identcodes included.
TEST(Code25InterleavedParserTest, IdentcodeOnlyWithItsCheckDigit) {
    EXPECT_EQ(Code25InterleavedParser().getSymbology(), INTERLEAVED25);
    EXPECT_EQ(IdentcodeParser().getSymbology(), IDENTCODE);
    struct Case {
        std::string digits;
        bool identcode;
    };
    const std::vector<Case> cases = {
        {"563102430313", true},   // 4 and 9 weights: 187 + 3 is a multiple of ten
        {"563102430312", false},  // wrong check digit
        {"123456789014", false},  // right for neither
        {"12345670", false},      // eight digits
        {"12", false},           {"000000000000", true},
    };
    // Identcode decodes only when isIdentcode accepts the digits. The plain Interleaved 2 of 5
    // parser decodes every case, in both directions.
    for (const Case& c : cases) {
        EXPECT_EQ(IdentcodeParser::isIdentcode(c.digits), c.identcode) << c.digits;
        for (bool reversed : {false, true}) {
            EXPECT_EQ(test::decodeModules<IdentcodeParser>(symbol(c.digits), reversed),
                      c.identcode ? std::optional<std::string>(c.digits) : std::nullopt)
                << c.digits << reversed;
            EXPECT_EQ(test::decodeModules<Code25InterleavedParser>(symbol(c.digits), reversed),
                      c.digits)
                << c.digits << reversed;
        }
    }
}

TEST(Code25InterleavedParserTest, Checksums) {
    EXPECT_EQ(Code25InterleavedParser().getChecksum("1234"), 8);
    // With weights 4 and 9, "1234" sums to 4 + 18 + 12 + 36 = 70, already a multiple of ten, so
    // the check digit is 0.
    EXPECT_EQ(IdentcodeParser().getChecksum("1234"), 0);
    // An empty digit string gives a check of 0.
    EXPECT_EQ(Code25InterleavedParser().getChecksum(""), 0);
}

TEST(Code25InterleavedParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    // zint puts a 0 in front of an odd number of digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12", "12"}, {"123", "0123"}, {"9876543210", "9876543210"}, {"00", "00"}};
    for (const auto& [data, text] : cases) {
        // Each zint symbol must decode forward and reversed to the zero-padded text.
        const std::string modules = ZintEncoder::moduleString(ZintEncoder::INTERLEAVED25, data);
        EXPECT_EQ(test::decodeModules<Code25InterleavedParser>(modules), text) << data;
        EXPECT_EQ(test::decodeModules<Code25InterleavedParser>(modules, true), text) << data;
    }
    // zint appends the Identcode check digit, which makes the weighted sum a multiple of 10.
    const std::string identcode = ZintEncoder::moduleString(ZintEncoder::IDENTCODE, "12345678901");
    const std::optional<std::string> text = test::decodeModules<IdentcodeParser>(identcode);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), 12U);
    EXPECT_EQ(text->substr(0, 11), "12345678901");
    // The check digit zint appended must bring the Identcode weighted sum of the first eleven
    // digits to a multiple of ten.
    EXPECT_EQ((IdentcodeParser().getChecksum(text->substr(0, 11)) + (text->back() - '0')) % 10, 0);
}

}  // namespace
}  // namespace vorlinde
