#include "symbologies/EANUPCCharacterReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ParserHarness.h"
#include "support/ZintEncoder.h"
#include "symbologies/CodeEAN13Parser.h"
#include "symbologies/CodeEAN8Parser.h"
#include "symbologies/CodeUPCEParser.h"

namespace vorlinde {
namespace {

using test::WidthSequence;
using test::ZintEncoder;

// "3211..." for the widths 3, 2, 1, 1, ...
std::string asModuleString(const VectorDouble& modules) {
    std::string text;
    for (double module : modules) {
        text += static_cast<char>('0' + static_cast<int>(module));
    }
    return text;
}

struct Symbol {
    int zintType;
    const char* data;
};

// Every layout (EAN-13, UPC-A, EAN-8, UPC-E) as a PDF viewer draws it: each edge snapped to
// the nearest pixel at 1.3 to 3 pixels per module and several phases, so that equal
// elements measure 1, 2 or 3 pixels along one symbol. Each character is read on its own,
// in both directions, back to the module string the encoder wrote; the parsers then read the
// text those widths hold, while the snapped widths alone fail them in some of the cases.
TEST(EANUPCCharacterReaderTest, SnappedEdgesReadBackToTheEncodersModules) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    const Symbol symbols[] = {
        {ZintEncoder::EAN13, "590123412345"}, {ZintEncoder::EAN13, "978020137962"},
        {ZintEncoder::UPCA, "03600029145"},   {ZintEncoder::EAN13, "9638507"},
        {ZintEncoder::UPCE, "0123456"},       {ZintEncoder::UPCE, "0654321"}};
    int parserFailures = 0;
    for (const Symbol& symbol : symbols) {
        const std::string modules = ZintEncoder::moduleString(symbol.zintType, symbol.data);
        for (double pixels : {1.3, 1.45, 1.5, 1.8, 2.19, 2.5, 3.0}) {
            for (double phase : {0.0, 0.3, 0.55, 0.8}) {
                for (bool reversed : {false, true}) {
                    SCOPED_TRACE(std::string(symbol.data) + " at " + std::to_string(pixels) +
                                 " phase " + std::to_string(phase) + (reversed ? " reversed" : ""));
                    const VectorDouble widths = WidthSequence(modules)
                                                    .moduleWidth(pixels)
                                                    .pixelGrid(phase)
                                                    .reversed(reversed)
                                                    .widths();
                    const std::optional<VectorDouble> read =
                        EANUPCCharacterReader::toModules(widths);
                    ASSERT_TRUE(read);
                    const std::string expected =
                        reversed ? std::string(modules.rbegin(), modules.rend()) : modules;
                    EXPECT_EQ(asModuleString(*read), expected);
                    const bool upce = symbol.zintType == ZintEncoder::UPCE;
                    const bool ean8 = std::string(symbol.data).size() == 7;
                    const auto parse = [&](const VectorDouble& w) {
                        return upce   ? test::decodeWidths<CodeUPCEParser>(w)
                               : ean8 ? test::decodeWidths<CodeEAN8Parser>(w)
                                      : test::decodeWidths<CodeEAN13Parser>(w);
                    };
                    const std::optional<std::string> text = parse(*read);
                    ASSERT_TRUE(text);
                    if (const std::optional<std::string> direct = parse(widths)) {
                        EXPECT_EQ(*direct, *text);
                    } else {
                        ++parserFailures;
                    }
                }
            }
        }
    }
    EXPECT_GT(parserFailures, 0) << "the cases should include widths the parsers fail on";
}

// Widths that are no whole EAN/UPC symbol give nothing: counts of no layout, guards of
// other widths, a character no pattern fits, and runs of random widths such as lines of
// text give (none of a thousand fits every guard and character).
TEST(EANUPCCharacterReaderTest, WidthsOfNoWholeSymbolGiveNothing) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    const std::string ean8 = ZintEncoder::moduleString(ZintEncoder::EAN13, "9638507");
    const VectorDouble whole = WidthSequence(ean8).moduleWidth(2).widths();
    ASSERT_TRUE(EANUPCCharacterReader::toModules(whole));

    struct Case {
        const char* name;
        VectorDouble widths;
    };
    VectorDouble shortByOne(whole.begin(), whole.end() - 1);
    VectorDouble wideGuard = whole;
    wideGuard[1] = 6;  // a start guard space of three modules
    VectorDouble unevenCharacter = whole;
    // The first character's four elements as 0.5, 0.5, 0.5 and 5.5 modules: seven in all,
    // but no pattern has three elements that thin.
    unevenCharacter[3] = 1;
    unevenCharacter[4] = 1;
    unevenCharacter[5] = 1;
    unevenCharacter[6] = 11;
    const Case cases[] = {{"empty", {}},
                          {"one element short", shortByOne},
                          {"wide guard", wideGuard},
                          {"uneven character", unevenCharacter}};
    for (const Case& c : cases) {
        EXPECT_FALSE(EANUPCCharacterReader::toModules(c.widths)) << c.name;
    }

    std::mt19937 random(2026);
    std::uniform_real_distribution<double> width(1.0, 8.0);
    for (std::size_t count : {33u, 43u, 59u}) {
        for (int run = 0; run < 1000; ++run) {
            VectorDouble widths(count);
            for (double& w : widths) {
                w = width(random);
            }
            EXPECT_FALSE(EANUPCCharacterReader::toModules(widths)) << count << " run " << run;
        }
    }
}

}  // namespace
}  // namespace vorlinde
