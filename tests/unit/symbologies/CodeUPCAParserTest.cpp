/*
 * Tests CodeUPCAParser on UPC-A symbols from EANSymbol and zint. These share the EAN-13 layout,
 * with the centre guard at index 27 and the end guard at index 56, but all left digits must be in
 * set A and the reading is twelve digits. Reversed readings and failure messages are checked as in
 * the EAN-13 tests.
 */
#include "symbologies/CodeUPCAParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EANSymbol.h"
#include "ParserHarness.h"
#include "core/BarcodeData.h"
#include "support/ZintEncoder.h"
#include "symbologies/CodeEAN13Parser.h"

namespace vorlinde {
namespace {

using test::EANSymbol;
using test::parseTraced;
using test::ZintEncoder;

std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    return test::decodeModules<CodeUPCAParser>(modules, reversed);
}

TEST(CodeUPCAParserTest, ReportsUpcA) {
    EXPECT_EQ(CodeUPCAParser().getSymbology(), UPCA);
}

TEST(CodeUPCAParserTest, DecodesTwelveDigitsWhereEan13ReadsThirteen) {
    const std::string modules = EANSymbol::upca("036000291452");
    EXPECT_EQ(decode(modules), "036000291452");
    EXPECT_EQ(decode(modules, true), "036000291452");
    // The same modules read by the EAN-13 parser carry an implied leading 0 and give thirteen
    // digits.
    EXPECT_EQ(test::decodeModules<CodeEAN13Parser>(modules), "0036000291452");
}

TEST(CodeUPCAParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    // zint adds the check digit to the eleven given digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"03600029145", "036000291452"},
        {"12345678901", "123456789012"},
        {"72527273070", "725272730706"}};
    for (const auto& [data, text] : cases) {
        const std::string modules = ZintEncoder::moduleString(ZintEncoder::UPCA, data);
        EXPECT_EQ(decode(modules), text) << data;
        EXPECT_EQ(decode(modules, true), text) << data;
    }
}

TEST(CodeUPCAParserTest, FailuresTraceTheirMessages) {
    const std::string good = EANSymbol::upca("036000291452");
    std::string badCentre = good;
    // Replaces the five elements of the centre guard, which start at index 3 + 24.
    badCentre.replace(27, 5, "11112");
    std::string badEnd = good;
    badEnd.replace(56, 3, "311");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {EANSymbol::upca("036000291453"), "Checksum does not match: 3 <> 2"},
        // The second left digit of 4006381333931 is in set B.
        {EANSymbol::ean13("4006381333931"), "Pattern not recognized: 1123"},
        {"3" + good.substr(1), "Start pattern code UPCA not recognized: "},
        {badCentre, "Center guard pattern of code UPCA not recognized: 11112"},
        {badEnd, "End pattern code UPCA not recognized: 311"},
    };
    for (const auto& [modules, message] : cases) {
        const test::TracedParse result = parseTraced<CodeUPCAParser>(modules);
        EXPECT_FALSE(result.decoded) << message;
        ASSERT_FALSE(result.messages.empty()) << message;
        EXPECT_EQ(result.messages.front(), message);
    }
}

}  // namespace
}  // namespace vorlinde
