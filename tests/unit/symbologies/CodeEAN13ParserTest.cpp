/*
 * Tests CodeEAN13Parser by building element-width strings with EANSymbol or zint and comparing the
 * decoded text, or the traced failure messages, with the expected ones. Each character of a module
 * string is the width of one element, so an EAN-13 symbol is 59 characters: a 3-element start
 * guard, six 4-element left digits, a 5-element centre guard, six right digits and a 3-element end
 * guard. The tests expect the first traced message to come from reading the symbol as given and a
 * second, if any, from the attempt the other way round.
 */
#include "symbologies/CodeEAN13Parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EANSymbol.h"
#include "ParserHarness.h"
#include "core/BarcodeData.h"
#include "support/ZintEncoder.h"

namespace vorlinde {
namespace {

using test::decodeModules;
using test::EANSymbol;
using test::parseTraced;
using test::ZintEncoder;

// Yields the decoded text, or nullopt when the parse fails; with reversed set the same symbol is
// presented backwards.
std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    return decodeModules<CodeEAN13Parser>(modules, reversed);
}

TEST(CodeEAN13ParserTest, ReportsEan13) {
    EXPECT_EQ(CodeEAN13Parser().getSymbology(), EAN13);
}

// UPCEANCheck takes the digits without their check digit. For 400638133393, weights 3 and 1 taken
// from the right give 3·3 + 9 + 3·3 + 3 + 3·3 + 1 + 8·3 + 3 + 6·3 + 0 + 0 + 4 = 89, so the check
// is 10 − 9 = 1. A leading 0 changes nothing, an empty input gives "0" and a non-digit gives "".
TEST(CodeEAN13ParserTest, CheckDigit) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"400638133393", "1"},
                                                                    {"03600029145", "2"},
                                                                    {"3600029145", "2"},
                                                                    {"9638507", "4"},
                                                                    {"", "0"},
                                                                    {"978020137962", "4"},
                                                                    {"12a", ""},
                                                                    {"590123412345", "7"}};
    for (const auto& [digits, check] : cases) {
        EXPECT_EQ(CodeEAN13Parser::UPCEANCheck(digits), check) << digits;
    }
}

// The parity letters of left digits 2 to 6 give the leading digit.
TEST(CodeEAN13ParserTest, ParityGivesTheLeadingDigitInBothDirections) {
    // The leading digits of these texts cover 0 to 9, so every parity row is read in both
    // directions.
    const std::vector<std::string> texts = {
        "4006381333931", "0036000291452", "1234567890128", "2000000000008", "3333333333338",
        "5901234123457", "6666666666666", "7777777777772", "8888888888888", "9780201379624"};
    for (const std::string& text : texts) {
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(EANSymbol::ean13(text), reversed), text) << text << reversed;
        }
    }
}

TEST(CodeEAN13ParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    // zint gets twelve digits and adds the check digit, so each expected text is thirteen digits
    // long.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"400638133393", "4006381333931"}, {"590123412345", "5901234123457"},
        {"978020137962", "9780201379624"}, {"123456789012", "1234567890128"},
        {"200000000000", "2000000000008"}, {"300000000000", "3000000000007"},
        {"711111111111", "7111111111110"}, {"812345678901", "8123456789014"},
        {"698765432101", "6987654321016"}, {"012345678905", "0123456789050"},
    };
    for (const auto& [data, text] : cases) {
        const std::string modules = ZintEncoder::moduleString(ZintEncoder::EAN13, data);
        EXPECT_EQ(decode(modules), text) << data;
        EXPECT_EQ(decode(modules, true), text) << data << " reversed";
    }
    // A UPC-A symbol is an EAN-13 symbol with a leading 0.
    const std::string upca = ZintEncoder::moduleString(ZintEncoder::UPCA, "03600029145");
    EXPECT_EQ(decode(upca), "0036000291452");
}

TEST(CodeEAN13ParserTest, WrongCheckDigitFailsTheReading) {
    const test::TracedParse result =
        parseTraced<CodeEAN13Parser>(EANSymbol::ean13("4006381333932"));
    EXPECT_FALSE(result.decoded);
    ASSERT_EQ(result.messages.size(), 2U);
    EXPECT_EQ(result.messages[0], "Checksum does not match: 2 <> 1");
    // Backwards, the check digit's widths 2122 appear as 2212, its set B form, and set B is
    // refused for the first left digit, as the "first digit in set B" case below also shows.
    EXPECT_EQ(result.messages[1], "Pattern not recognized: 2212") << "reversed: set B first";
}

struct FailureCase {
    const char* name;
    std::string modules;
    // Only the first traced message is checked, the one from the forward reading.
    std::string forwardMessage;
};

TEST(CodeEAN13ParserTest, EachFailureTracesItsMessage) {
    const std::string good = EANSymbol::ean13("4006381333931");
    std::string badCentre = good;
    // Index 27 follows the start guard (3) and six left digits (24), so this replaces the five
    // elements of the centre guard.
    badCentre.replace(3 + 24, 5, "11213");
    std::string badEnd = good;
    // Index 56 = 3 + 24 + 5 + 24 is the first element of the end guard.
    badEnd.replace(56, 3, "113");
    // Each symbol breaks one step: a widened first start bar, a set B first digit, a left digit in
    // neither set, parity BBBBB that matches no row, the centre guard, a set B pattern among the
    // right digits (elements 32 to 35), and the end guard.
    const std::vector<FailureCase> cases = {
        {"start", "3" + good.substr(1), "Start pattern code EAN 13 not recognized: "},
        {"first digit in set B", EANSymbol::withParity("006381", "BABAAB", "333931"),
         "Pattern not recognized: 1123"},
        {"left pattern in neither set", good.substr(0, 7) + "1112" + good.substr(11),
         "Pattern not recognized: 1112"},
        {"parity", EANSymbol::withParity("006381", "ABBBBB", "333931"),
         "Parity Index is -1 :BBBBB"},
        {"centre guard", badCentre, "Center guard pattern of code EAN 13 not recognized: 11213"},
        {"right pattern", good.substr(0, 32) + "1123" + good.substr(36),
         "Pattern not recognized: 1123"},
        {"end guard", badEnd, "End pattern code EAN 13 not recognized: 113"},
    };
    for (const FailureCase& c : cases) {
        const test::TracedParse result = parseTraced<CodeEAN13Parser>(c.modules);
        EXPECT_FALSE(result.decoded) << c.name;
        ASSERT_FALSE(result.messages.empty()) << c.name;
        EXPECT_EQ(result.messages.front(), c.forwardMessage) << c.name;
    }
}

TEST(CodeEAN13ParserTest, CalibrationFailureLeavesTheStartMessageEmpty) {
    // The second bar of the start guard is three times the first.
    const test::TracedParse result =
        parseTraced<CodeEAN13Parser>(VectorDouble{3, 3, 9, 3, 3, 3, 3});
    // A start guard that cannot be calibrated still traces the start message, with nothing after
    // the colon.
    EXPECT_FALSE(result.decoded);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.front(), "Start pattern code EAN 13 not recognized: ");
}

TEST(CodeEAN13ParserTest, ExtraBarsAfterTheEndGuardAreIgnored) {
    const std::string modules = EANSymbol::ean13("4006381333931");
    // The four elements after the end guard are not read, so the 59-element symbol still decodes.
    EXPECT_EQ(decode(modules + "3131"), "4006381333931");
    EXPECT_EQ(decode(modules + "3131", true), "4006381333931")
        << "measured backwards, the second attempt reads it the right way round";
}

TEST(CodeEAN13ParserTest, AnExtraBarBeforeTheStartFailsBothDirections) {
    const test::TracedParse result =
        parseTraced<CodeEAN13Parser>("13" + EANSymbol::ean13("4006381333931"));
    EXPECT_FALSE(result.decoded);
    ASSERT_EQ(result.messages.size(), 2U);
    // rfind with position 0 checks that the message begins with the given text.
    EXPECT_EQ(result.messages[1].rfind("Pattern not recognized: ", 0), 0U);
}

TEST(CodeEAN13ParserTest, ModuleSumCorrectionAndInkSpread) {
    const std::string modules = EANSymbol::ean13("5901234123457");
    for (double spread : {-0.6, 0.0, 0.6}) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            // Module width 3 px with ink spread of ±0.6 px and jitter of 0.5 px; each seed gives
            // one reproducible set of widths.
            const VectorDouble widths = test::WidthSequence(modules)
                                            .moduleWidth(3)
                                            .inkSpread(spread)
                                            .jitter(0.5, seed)
                                            .widths();
            EXPECT_EQ(test::decodeWidths<CodeEAN13Parser>(widths), "5901234123457")
                << "spread " << spread << " seed " << seed;
        }
    }
}

TEST(CodeEAN13ParserTest, TooShortFails) {
    const std::string modules = EANSymbol::ean13("5901234123457");
    // Cut inside the start guard (2, 3), inside the centre guard (30) or one element before the
    // end (58): none may decode.
    for (std::size_t length : {0U, 2U, 3U, 30U, 58U}) {
        EXPECT_EQ(decode(modules.substr(0, length)), std::nullopt) << length;
    }
}

}  // namespace
}  // namespace vorlinde
