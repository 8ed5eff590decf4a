#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Code128Symbol.h"
#include "support/WidthSequence.h"
#include "support/ZintEncoder.h"
#include "symbologies/Code128Parser.h"

namespace vorlinde {
namespace {

using test::WidthSequence;
using test::ZintEncoder;

struct Symbol {
    std::string modules;
    std::string text;
};

// Symbols covering code sets A, B and C, code changes, a shift and FNC1: from zint where
// it is installed, and two built from our own tables.
std::vector<Symbol> symbols() {
    std::vector<Symbol> result = {
        {test::Code128Symbol::modules(103, {98, 65, 33, 99, 12, 34, 100, 94}), "aA1234~"},
        {test::Code128Symbol::modules(105, {102, 1, 12, 100, 33}), "0112A"},
    };
    struct ZintInput {
        const char* data;
        std::string text;
    };
    const std::vector<ZintInput> inputs = {
        {"Vorlinde-128", "Vorlinde-128"},
        {"1234567890", "1234567890"},
        {"\\x01\\x02ABC\\x1F",
         "\x01\x02"
         "ABC\x1f"},
        {"Aa1234567890bc", "Aa1234567890bc"},
        {"x", "x"},
    };
    for (const ZintInput& input : inputs) {
        result.push_back(
            {ZintEncoder::moduleString(ZintEncoder::CODE128, input.data, "--esc"), input.text});
    }
    return result;
}

enum class GridResult { Reads, KnownLimit };

struct Cell {
    double moduleWidth;    // pixels per module
    double spreadModules;  // bars wider (spaces narrower) by this part of a module
    GridResult onPixelGrid;
};

// One and a half pixels per module puts the edges alternately on and between pixels, so a
// module measures one or two whole pixels and a character drifts by up to two modules.
// The tables are learnt once from the stop pattern and the sum correction moves a single
// element, so such characters cannot be read back.
constexpr const char* halfPixelLimit =
    "whole-pixel edges at 1.5 px per module: one-module elements measure 1 or 2 px";

const std::vector<Cell> cells = {
    {1.0, -0.3, GridResult::Reads},     {1.0, 0.0, GridResult::Reads},
    {1.0, 0.3, GridResult::Reads},      {1.5, -0.3, GridResult::KnownLimit},
    {1.5, 0.0, GridResult::KnownLimit}, {1.5, 0.3, GridResult::KnownLimit},
    {2.0, -0.3, GridResult::Reads},     {2.0, 0.0, GridResult::Reads},
    {2.0, 0.3, GridResult::Reads},      {3.3, -0.3, GridResult::Reads},
    {3.3, 0.0, GridResult::Reads},      {3.3, 0.3, GridResult::Reads},
};

std::optional<std::string> decode(const VectorDouble& widths) {
    Code128Parser parser;
    parser.setWidths(widths);
    if (!parser.parse()) {
        return std::nullopt;
    }
    return parser.getData();
}

WidthSequence printed(const Symbol& symbol, const Cell& cell, bool reversed) {
    WidthSequence sequence(symbol.modules);
    sequence.moduleWidth(cell.moduleWidth)
        .inkSpread(cell.spreadModules * cell.moduleWidth)
        .reversed(reversed);
    return sequence;
}

// Widths as printed: fractional pixels, as a bars reader averaging over a tilted symbol
// would measure them. Every cell reads.
TEST(Code128WidthTableTest, ExactWidthsReadInEveryCell) {
    for (const Symbol& symbol : symbols()) {
        for (const Cell& cell : cells) {
            for (bool reversed : {false, true}) {
                EXPECT_EQ(decode(printed(symbol, cell, reversed).widths()), symbol.text)
                    << symbol.text << " at " << cell.moduleWidth << " px, spread "
                    << cell.spreadModules << (reversed ? ", reversed" : "");
            }
        }
    }
}

// Widths as an upright symbol on the screen gives them: every edge on a pixel boundary.
// Cells marked as a known limit must never produce a wrong text, and the table is kept
// honest: such a cell loses at least one symbol.
TEST(Code128WidthTableTest, PixelGridWidths) {
    const std::vector<Symbol> all = symbols();
    for (const Cell& cell : cells) {
        for (bool reversed : {false, true}) {
            int read = 0;
            for (const Symbol& symbol : all) {
                const std::optional<std::string> text =
                    decode(printed(symbol, cell, reversed).pixelGrid(0.3).widths());
                const std::string where = symbol.text + " at " + std::to_string(cell.moduleWidth) +
                                          " px, spread " + std::to_string(cell.spreadModules) +
                                          (reversed ? ", reversed" : "");
                if (cell.onPixelGrid == GridResult::Reads) {
                    EXPECT_EQ(text, symbol.text) << where;
                } else if (text) {
                    EXPECT_EQ(*text, symbol.text) << where;
                }
                read += text ? 1 : 0;
            }
            if (cell.onPixelGrid == GridResult::KnownLimit) {
                EXPECT_LT(read, static_cast<int>(all.size()))
                    << cell.moduleWidth << " px now reads everything: " << halfPixelLimit;
            }
        }
    }
}

}  // namespace
}  // namespace vorlinde
