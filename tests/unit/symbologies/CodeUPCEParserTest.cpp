#include "symbologies/CodeUPCEParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EANSymbol.h"
#include "ParserHarness.h"
#include "core/BarcodeData.h"
#include "support/ZintEncoder.h"
#include "symbologies/UPCETables.h"

namespace vorlinde {
namespace {

using test::EANSymbol;
using test::parseTraced;
using test::ZintEncoder;

std::optional<std::string> decode(const std::string& modules, bool reversed = false) {
    return test::decodeModules<CodeUPCEParser>(modules, reversed);
}

// Six digits with the parity of the given check digit and number system.
std::string upce(const std::string& six, int check, int numberSystem) {
    const VectorString& parity = numberSystem == 0 ? upceParity0() : upceParity1();
    return EANSymbol::upce(six, parity.at(static_cast<std::size_t>(check)));
}

TEST(CodeUPCEParserTest, ReportsUpcE) {
    EXPECT_EQ(CodeUPCEParser().getSymbology(), UPCE);
}

struct ExpansionCase {
    std::string six;
    int check;         // in number system 0
    int checkSystem1;  // in number system 1
    std::string ten;
};

// One case for every last digit, in both number systems and both directions.
TEST(CodeUPCEParserTest, ExpandsEveryLastDigit) {
    const std::vector<ExpansionCase> cases = {
        {"425261", 4, 1, "4210000526"}, {"123450", 5, 2, "1200000345"},
        {"123451", 4, 1, "1210000345"}, {"123452", 3, 0, "1220000345"},
        {"123453", 1, 8, "1230000045"}, {"123454", 3, 0, "1234000005"},
        {"123455", 8, 5, "1234500005"}, {"123456", 5, 2, "1234500006"},
        {"123457", 2, 9, "1234500007"}, {"123458", 9, 6, "1234500008"},
        {"123459", 6, 3, "1234500009"},
    };
    for (const ExpansionCase& c : cases) {
        EXPECT_EQ(CodeUPCEParser::expand(c.six), c.ten) << c.six;
        for (bool reversed : {false, true}) {
            // The text is what is printed under the symbol: number system, six digits, check.
            EXPECT_EQ(decode(upce(c.six, c.check, 0), reversed),
                      "0" + c.six + std::to_string(c.check))
                << c.six << " number system 0" << reversed;
            EXPECT_EQ(decode(upce(c.six, c.checkSystem1, 1), reversed),
                      "1" + c.six + std::to_string(c.checkSystem1))
                << c.six << " number system 1" << reversed;
        }
    }
}

TEST(CodeUPCEParserTest, DecodesSymbolsEncodedByZint) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    // zint takes the number system and the six digits and adds the check digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0425261", "04252614"}, {"1425261", "14252611"}, {"0123450", "01234505"},
        {"0123453", "01234531"}, {"0123454", "01234543"}, {"0123457", "01234572"},
        {"1123459", "11234593"}};
    for (const auto& [data, text] : cases) {
        const std::string modules = ZintEncoder::moduleString(ZintEncoder::UPCE, data);
        EXPECT_EQ(decode(modules), text) << data;
        EXPECT_EQ(decode(modules, true), text) << data;
    }
}

TEST(CodeUPCEParserTest, CheckIsComputedInTheMatchedNumberSystem) {
    // Number system 0 parity for check digit 1: the digits need 4 there.
    const test::TracedParse wrong = parseTraced<CodeUPCEParser>(upce("425261", 1, 0));
    EXPECT_FALSE(wrong.decoded);
    ASSERT_FALSE(wrong.messages.empty());
    EXPECT_EQ(wrong.messages.front(), "Checksum does not match: 4 <> 1");

    // Number system 1 parity for check digit 4: the digits need 1 there.
    const test::TracedParse wrong1 = parseTraced<CodeUPCEParser>(upce("425261", 4, 1));
    EXPECT_FALSE(wrong1.decoded);
    ASSERT_FALSE(wrong1.messages.empty());
    EXPECT_EQ(wrong1.messages.front(), "Checksum does not match: 1 <> 4");

    const test::TracedParse right1 = parseTraced<CodeUPCEParser>(upce("425261", 1, 1));
    EXPECT_TRUE(right1.decoded);
    EXPECT_EQ(right1.code, "14252611");
    EXPECT_TRUE(right1.messages.empty());
}

TEST(CodeUPCEParserTest, FailuresTraceTheirMessages) {
    const std::string good = upce("425261", 4, 0);
    std::string badGuard = good;
    badGuard.replace(27, 5, "11121");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {EANSymbol::upce("425261", "OOOOOO"), "Parity not recognized: OOOOOO"},
        {good.substr(0, 3) + "1112" + good.substr(7), "Pattern not recognized: 1112"},
        {"3" + good.substr(1), "Start pattern code UPCE not recognized: "},
        {badGuard, "Stop guard pattern of code UPCE not recognized: 11121"},
    };
    for (const auto& [modules, message] : cases) {
        const test::TracedParse result = parseTraced<CodeUPCEParser>(modules);
        EXPECT_FALSE(result.decoded) << message;
        ASSERT_FALSE(result.messages.empty()) << message;
        EXPECT_EQ(result.messages.front(), message);
    }
}

// The first half of an EAN-13 or UPC-A symbol up to its centre guard has the shape of a
// whole UPC-E symbol; with the rest of the symbol behind it, it must not read as one.
TEST(CodeUPCEParserTest, TheFirstHalfOfALongerSymbolIsNoUpcE) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed";
    }
    const std::string upceShaped = upce("425261", 4, 0);
    const std::vector<std::string> longer = {
        ZintEncoder::moduleString(ZintEncoder::UPCA, "03600029145"),
        ZintEncoder::moduleString(ZintEncoder::EAN13, "400638133393"),
        // A UPC-E's guard and digits, then a centre guard and a right half of six zeros.
        upceShaped.substr(0, upceShaped.size() - 6) + "11111" + "321132113211321132113211" + "111",
    };
    for (const std::string& modules : longer) {
        for (bool reversed : {false, true}) {
            EXPECT_EQ(decode(modules, reversed), std::nullopt) << modules << reversed;
        }
    }
    const test::TracedParse traced = parseTraced<CodeUPCEParser>(longer[2]);
    ASSERT_FALSE(traced.messages.empty());
    EXPECT_EQ(traced.messages.front(), "Elements after the stop guard of code UPCE: 26");
}

TEST(CodeUPCEParserTest, TheFinalBarIsNotRead) {
    const std::string modules = upce("425261", 4, 0);
    EXPECT_EQ(
        test::decodeWidths<CodeUPCEParser>(
            test::WidthSequence(modules.substr(0, modules.size() - 1)).moduleWidth(3).widths()),
        "04252614");
}

}  // namespace
}  // namespace vorlinde
