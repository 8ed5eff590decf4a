/*
 * Tests CodeEAN8Parser with symbols built by EANSymbol or zint. An EAN-8 symbol has 43 elements: a
 * 3-element start guard, four 4-element left digits, a 5-element centre guard at index 19, four
 * right digits and a 3-element end guard at index 40. Each failure case breaks one of these parts,
 * and the test checks the first traced message.
 */
#include "symbologies/CodeEAN8Parser.h"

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

using test::EANSymbol;
using test::parseTraced;
using test::ZintEncoder;

std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    return test::decodeModules<CodeEAN8Parser>(modules, reversed);
}

TEST(CodeEAN8ParserTest, ReportsEan8) {
    EXPECT_EQ(CodeEAN8Parser().getSymbology(), EAN8);
}

TEST(CodeEAN8ParserTest, DecodesInBothDirectionsWithoutMessages) {
    for (const std::string text : {"96385074", "12345670", "00000000", "55123457"}) {
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(EANSymbol::ean8(text), reversed), text) << text << reversed;
        }
    }
    // A symbol that decodes on the first, forward attempt leaves no trace messages at all.
    const test::TracedParse result = parseTraced<CodeEAN8Parser>(EANSymbol::ean8("96385074"));
    EXPECT_TRUE(result.decoded);
    EXPECT_TRUE(result.messages.empty());
}

TEST(CodeEAN8ParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"9638507", "96385074"}, {"1234567", "12345670"}, {"0000000", "00000000"}};
    for (const auto& [data, text] : cases) {
        // The EAN-13 symbology of zint is given seven digits here, and the test expects an
        // eight-digit EAN-8 reading with the check digit added.
        const std::string modules = ZintEncoder::moduleString(ZintEncoder::EAN13, data);
        EXPECT_EQ(decode(modules), text) << data;
        EXPECT_EQ(decode(modules, true), text) << data;
    }
}

TEST(CodeEAN8ParserTest, FailuresTraceTheirMessages) {
    const std::string good = EANSymbol::ean8("96385074");
    std::string badCentre = good;
    // Index 19 = 3 + 16 is the centre guard.
    badCentre.replace(19, 5, "11311");
    std::string badEnd = good;
    badEnd.replace(40, 3, "131");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {EANSymbol::ean8("96385075"), "Checksum does not match: 5 <> 4"},
        {EANSymbol::withParity("9638", "AABA", "5074"), "Pattern not recognized: 1141"},
        {"3" + good.substr(1), "Start pattern code EAN 8 not recognized: "},
        {badCentre, "Center guard pattern of code EAN 8 not recognized: 11311"},
        {badEnd, "End pattern code EAN 8 not recognized: 131"},
    };
    for (const auto& [modules, message] : cases) {
        const test::TracedParse result = parseTraced<CodeEAN8Parser>(modules);
        EXPECT_FALSE(result.decoded) << message;
        ASSERT_FALSE(result.messages.empty()) << message;
        EXPECT_EQ(result.messages.front(), message);
    }
}

TEST(CodeEAN8ParserTest, NeverDecodesAnEan13Symbol) {
    // A 59-element EAN-13 symbol must not be taken for a 43-element EAN-8.
    for (const std::string text : {"4006381333931", "0036000291452", "5901234123457"}) {
        EXPECT_EQ(decode(EANSymbol::ean13(text)), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace vorlinde
