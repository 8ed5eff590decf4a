#include "symbologies/CharacterNormaliser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ParserHarness.h"
#include "support/ZintEncoder.h"
#include "symbologies/Code128Parser.h"
#include "symbologies/Code39Parser.h"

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

// The widths as a photograph at a slant shows them: each element scaled by a factor that
// falls evenly from 1 at the first edge to `farScale` at the last.
VectorDouble slanted(const VectorDouble& widths, double farScale) {
    double length = 0;
    for (double width : widths) {
        length += width;
    }
    VectorDouble result;
    double position = 0;
    for (double width : widths) {
        const double middle = (position + width / 2) / length;
        result.push_back(width * (1 + (farScale - 1) * middle));
        position += width;
    }
    return result;
}

struct Symbol {
    int zintType;
    const char* data;
};

// Code 128 and Code 39 photographed at a slant, the far end 0.7 to 0.4 times as wide as the
// near one, with a little blur noise, read from either end: each character measured in its
// own module width gives the encoder's modules back (Code 39 as narrow 1 and wide 2), which
// the parsers read as the data, where the measured widths alone fail them.
TEST(CharacterNormaliserTest, SlantedSymbolsReadBackToTheirData) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    const Symbol symbols[] = {{ZintEncoder::CODE128, "VL-2026/A7"},
                              {ZintEncoder::CODE128, "Hello 123"},
                              {ZintEncoder::CODE39, "CODE-39 AB"},
                              {ZintEncoder::CODE39, "165340"}};
    int parserFailures = 0;
    for (const Symbol& symbol : symbols) {
        const bool code128 = symbol.zintType == ZintEncoder::CODE128;
        const std::string modules = ZintEncoder::moduleString(symbol.zintType, symbol.data);
        for (double farScale : {0.7, 0.55, 0.4}) {
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(std::string(symbol.data) + " far end " + std::to_string(farScale) +
                             (reversed ? " reversed" : ""));
                const VectorDouble widths = slanted(WidthSequence(modules)
                                                        .moduleWidth(4)
                                                        .jitter(0.25, 7)
                                                        .reversed(reversed)
                                                        .widths(),
                                                    farScale);
                const std::optional<VectorDouble> read =
                    code128 ? CharacterNormaliser::code128Modules(widths)
                            : CharacterNormaliser::code39Modules(widths);
                ASSERT_TRUE(read);
                if (code128) {
                    EXPECT_EQ(asModuleString(*read),
                              reversed ? std::string(modules.rbegin(), modules.rend()) : modules);
                }
                const auto parse = [code128](const VectorDouble& w) {
                    return code128 ? test::decodeWidths<Code128Parser>(w)
                                   : test::decodeWidths<Code39Parser>(w);
                };
                EXPECT_EQ(parse(*read), std::optional<std::string>(symbol.data));
                if (const std::optional<std::string> direct = parse(widths)) {
                    EXPECT_EQ(*direct, symbol.data);
                } else {
                    ++parserFailures;
                }
            }
        }
    }
    EXPECT_GT(parserFailures, 0) << "the cases should include widths the parsers fail on";
}

// Code 39 out of focus at its far end: one narrow element of each character blurred to 1.6
// times the others and the wide ones only 2.2 times as wide. The wide elements stand out
// from the narrow ones' mean, if less so from the widest narrow one, and read as wide.
TEST(CharacterNormaliserTest, Code39WideElementsStandOutFromTheNarrowOnes) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    const std::string modules = ZintEncoder::moduleString(ZintEncoder::CODE39, "CODE-39");
    VectorDouble widths;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        widths.push_back(modules[i] == '2' ? 6.6 : 3.0);
    }
    for (std::size_t start = 0; start < widths.size(); start += 10) {
        for (std::size_t i = start; i < start + 9; ++i) {
            if (modules[i] == '1') {
                widths[i] = 4.8;
                break;
            }
        }
    }
    const std::optional<VectorDouble> read = CharacterNormaliser::code39Modules(widths);
    ASSERT_TRUE(read);
    EXPECT_EQ(test::decodeWidths<Code39Parser>(*read), std::optional<std::string>("CODE-39"));
}

// Widths that are no whole symbol of the kind give nothing: counts that fit no whole number
// of characters, a character twice as wide as its neighbour, a Code 39 character without
// three clearly wide elements, and a Code 39 gap as wide as a quiet zone. (Whether the
// modules make valid characters and a valid check character is the parsers' to say.)
TEST(CharacterNormaliserTest, WidthsOfNoWholeSymbolGiveNothing) {
    if (!ZintEncoder::available()) {
        GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
    }
    const VectorDouble code128 =
        WidthSequence(ZintEncoder::moduleString(ZintEncoder::CODE128, "VL-2026/A7"))
            .moduleWidth(3)
            .widths();
    const VectorDouble code39 =
        WidthSequence(ZintEncoder::moduleString(ZintEncoder::CODE39, "CODE-39"))
            .moduleWidth(3)
            .widths();
    ASSERT_TRUE(CharacterNormaliser::code128Modules(code128));
    ASSERT_TRUE(CharacterNormaliser::code39Modules(code39));

    const auto changed = [](VectorDouble widths, std::size_t from, std::size_t count,
                            double factor) {
        for (std::size_t i = from; i < from + count; ++i) {
            widths[i] *= factor;
        }
        return widths;
    };
    VectorDouble code39Even = code39;
    for (std::size_t i = 10; i < 19; ++i) {
        code39Even[i] = 3;
    }
    VectorDouble code39WideGap = code39;
    code39WideGap[19] = 40;
    struct Case {
        const char* name;
        VectorDouble widths;
        bool isCode128;
    };
    const Case cases[] = {
        {"Code 128 without its last bar", VectorDouble(code128.begin(), code128.end() - 1), true},
        {"Code 128 with a character twice as wide", changed(code128, 12, 6, 2), true},
        {"Code 39 without its last bar", VectorDouble(code39.begin(), code39.end() - 1), false},
        {"Code 39 with a character twice as wide", changed(code39, 20, 9, 2), false},
        {"Code 39 with a character of even elements", code39Even, false},
        {"Code 39 with a gap like a quiet zone", code39WideGap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.isCode128 ? CharacterNormaliser::code128Modules(c.widths)
                                 : CharacterNormaliser::code39Modules(c.widths));
    }
}

}  // namespace
}  // namespace vorlinde
