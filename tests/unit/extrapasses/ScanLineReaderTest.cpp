#include "image/ScanLineReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/PictureRenderer.h"

namespace vorlinde::test {
namespace {

// One row of a symbol drawn by the renderer: `modules` ("211214", bar first) from column
// `left`, each module `moduleWidth` pixels, with white around it.
std::vector<std::uint8_t> drawnLine(const std::string& modules, double left, double moduleWidth,
                                    int length) {
    PictureRenderer renderer(length, 3);
    renderer.drawModules(modules, left, 0, moduleWidth, 3);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length));
    for (int x = 0; x < length; ++x) {
        line[static_cast<std::size_t>(x)] = renderer.level(x, 1);
    }
    return line;
}

TEST(ScanLineReaderTest, EdgesLieBetweenPixelsWhereTheCoverageSaysSo) {
    // A bar from 10.25 to 13.75: the pixels 10 and 13 are three quarters covered.
    std::vector<std::uint8_t> line = drawnLine("3", 10.25, 1.1666666666666667, 30);
    const std::vector<ScanLineReader::Edge> found = ScanLineReader::findEdges(line);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].falling);
    EXPECT_FALSE(found[1].falling);
    EXPECT_NEAR(found[0].position, 10.25, 0.3);
    EXPECT_NEAR(found[1].position, 13.75, 0.3);
}

TEST(ScanLineReaderTest, FlatOrFaintLinesHaveNoEdges) {
    EXPECT_TRUE(ScanLineReader::findEdges(std::vector<std::uint8_t>(50, 255)).empty());
    std::vector<std::uint8_t> faint(50, 200);
    for (std::size_t i = 0; i < faint.size(); i += 3) {
        faint[i] = 180;  // noise of 20 levels, half the contrast an edge needs
    }
    EXPECT_TRUE(ScanLineReader::findEdges(faint).empty());
    EXPECT_TRUE(ScanLineReader::findEdges({}).empty());
}

// Symbols at 1.25 and 1.5 pixels per module: the widths come back within a third of a
// module, bar first and bar last, and the quiet zones end the run.
TEST(ScanLineReaderTest, WidthsOfAFinelyDrawnSymbol) {
    const std::string modules = "2112142311412131";  // bar first, bar last: 16 elements
    ASSERT_EQ(modules.size() % 2, 0u);
    const std::string symbol = modules + "2";
    for (double module : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE(module);
        const double left = 15.3;
        const std::vector<std::uint8_t> line = drawnLine(symbol, left, module, 120);
        const std::vector<ScanLineReader::Run> runs = ScanLineReader::readLine(line);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].widths.size(), symbol.size());
        EXPECT_NEAR(runs[0].start, left, 0.3);
        for (std::size_t i = 0; i < symbol.size(); ++i) {
            EXPECT_NEAR(runs[0].widths[i] / module, symbol[i] - '0', 0.34) << i;
        }
    }
}

// Two symbols on one line with a quiet zone between them give two runs; a run of fewer
// than six bars gives none.
TEST(ScanLineReaderTest, QuietZonesSplitRunsAndShortRunsAreLeftOut) {
    const std::string symbol = "21121423114121312";  // nine bars
    PictureRenderer renderer(200, 3);
    double right = renderer.drawModules(symbol, 10, 0, 1.5, 3);
    renderer.drawModules(symbol, right + 15 * 1.5, 0, 1.5, 3);
    std::vector<std::uint8_t> line(200);
    for (int x = 0; x < 200; ++x) {
        line[static_cast<std::size_t>(x)] = renderer.level(x, 1);
    }
    const std::vector<ScanLineReader::Run> runs = ScanLineReader::readLine(line);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].widths.size(), symbol.size());
    EXPECT_EQ(runs[1].widths.size(), symbol.size());
    EXPECT_TRUE(ScanLineReader::readLine(line, 10).empty());
    EXPECT_TRUE(ScanLineReader::readLine(drawnLine("21121", 10, 2, 60)).empty());
}

}  // namespace
}  // namespace vorlinde::test
