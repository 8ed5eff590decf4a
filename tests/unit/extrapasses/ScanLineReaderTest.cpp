#include "image/ScanLineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/PictureRenderer.h"
#include "symbologies/EANUPCCharacterReader.h"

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

// A row of `modules` drawn at `module` pixels per module from column 30.4, blurred along
// the row with a standard deviation of `blur` pixels and printed grey on grey, as a camera
// out of focus sees a label.
std::vector<std::uint8_t> blurredLine(const std::string& modules, double module, double blur) {
    constexpr int length = 200;
    PictureRenderer renderer(length, 3);
    renderer.drawModules(modules, 30.4, 0, module, 3);
    renderer.blurRows(blur);
    renderer.squeezeContrast(40, 110);
    std::vector<std::uint8_t> line(length);
    for (int x = 0; x < length; ++x) {
        line[static_cast<std::size_t>(x)] = renderer.level(x, 1);
    }
    return line;
}

// Out of focus, a narrow space between wide bars no longer rises to the level midway
// between bar and space, and the crossings merge it with its neighbours; the slope still
// peaks at each of its edges, and the widths between the peaks stay within 0.4 module.
TEST(ScanLineReaderTest, SlopePeaksKeepTheNarrowElementsThatBlurMerges) {
    const std::string symbol = "21121423114121312";
    for (const auto& [module, blur] : {std::pair{3.0, 1.5}, std::pair{4.0, 2.0}}) {
        SCOPED_TRACE(module);
        const std::vector<std::uint8_t> line = blurredLine(symbol, module, blur);
        EXPECT_LT(ScanLineReader::findEdges(line).size(), symbol.size() + 1);
        EXPECT_EQ(ScanLineReader::findSlopePeaks(line).size(), symbol.size() + 1);
        const std::vector<ScanLineReader::Run> runs =
            ScanLineReader::readLine(line, 6, ScanLineReader::EdgeRule::SLOPE_PEAKS);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].widths.size(), symbol.size());
        for (std::size_t i = 0; i < symbol.size(); ++i) {
            EXPECT_NEAR(runs[0].widths[i] / module, symbol[i] - '0', 0.4) << i;
        }
    }
}

// A symbol photographed at 1.6 pixels per module and out of focus: its narrow elements are
// shallow dips that never cross the level midway between the darkest and lightest pixels
// near them, and the crossings lose them. Each dip still has its own darkest and lightest
// points: the edges midway between consecutive extremes give every element of the EAN-13,
// each within 0.6 module, so that its characters read on their own. Flat paper with a
// little noise gives no edge that way either.
TEST(ScanLineReaderTest, ExtremaKeepTheNarrowElementsOfACoarseBlurredSymbol) {
    const std::string ean13 = "11131121123122221221411231111111222121221411113212311312111";
    constexpr double module = 1.6;
    const std::vector<std::uint8_t> line = blurredLine(ean13, module, 0.6);
    EXPECT_LT(ScanLineReader::findEdges(line).size(), ean13.size() + 1);
    EXPECT_EQ(ScanLineReader::findExtremaEdges(line).size(), ean13.size() + 1);
    const std::vector<ScanLineReader::Run> runs =
        ScanLineReader::readLine(line, 6, ScanLineReader::EdgeRule::EXTREMA);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].widths.size(), ean13.size());
    for (std::size_t i = 0; i < ean13.size(); ++i) {
        EXPECT_NEAR(runs[0].widths[i] / module, ean13[i] - '0', 0.6) << i;
    }
    const std::optional<VectorDouble> modules = EANUPCCharacterReader::toModules(runs[0].widths);
    ASSERT_TRUE(modules);
    for (std::size_t i = 0; i < ean13.size(); ++i) {
        EXPECT_EQ((*modules)[i], ean13[i] - '0') << i;
    }

    std::vector<std::uint8_t> paper(120, 200);
    for (std::size_t i = 0; i < paper.size(); ++i) {
        paper[i] = static_cast<std::uint8_t>(200 + static_cast<int>(i * 7 % 5) * 2);
    }
    EXPECT_TRUE(ScanLineReader::findExtremaEdges(paper).empty());
    EXPECT_TRUE(ScanLineReader::findExtremaEdges({}).empty());
}

// Slopes too shallow to be edges: the noise of paper (a level or two between pixels) and
// ripples beside a strong edge under a seventh of its slope. A sharp bar keeps its two
// edges, each at the crossing's place.
TEST(ScanLineReaderTest, SlopePeaksLeaveNoiseAndRipplesOut) {
    std::vector<std::uint8_t> paper(120, 200);
    for (std::size_t i = 0; i < paper.size(); ++i) {
        paper[i] = static_cast<std::uint8_t>(200 + (i * 7 % 5 == 0 ? 2 : 0));
    }
    EXPECT_TRUE(ScanLineReader::findSlopePeaks(paper).empty());
    EXPECT_TRUE(ScanLineReader::findSlopePeaks({}).empty());

    std::vector<std::uint8_t> bar = drawnLine("5", 40.25, 6, 120);
    for (std::size_t i = 31; i < 38; i += 3) {
        bar[i] = static_cast<std::uint8_t>(bar[i] - 25);  // slopes of 25 beside one of 255
    }
    const std::vector<ScanLineReader::Edge> peaks = ScanLineReader::findSlopePeaks(bar);
    const std::vector<ScanLineReader::Edge> crossings = ScanLineReader::findEdges(bar);
    ASSERT_EQ(peaks.size(), 2u);
    ASSERT_EQ(crossings.size(), 2u);
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        EXPECT_EQ(peaks[i].falling, crossings[i].falling);
        EXPECT_NEAR(peaks[i].position, crossings[i].position, 0.5);
    }
}

// The edges written out plainly: each pixel's threshold midway between the darkest and
// lightest level within five pixels (none where they differ by less than 40), an edge where
// the line crosses the mean threshold of two neighbouring pixels, placed by straight-line
// interpolation; of two crossings the same way in a row only the first.
std::vector<ScanLineReader::Edge> edgesByPlainRule(std::span<const std::uint8_t> levels) {
    const auto count = static_cast<int>(levels.size());
    std::vector<double> thresholds(levels.size(), -1);
    for (int i = 0; i < count; ++i) {
        int low = 255;
        int high = 0;
        for (int j = i - 5; j <= i + 5; ++j) {
            const int level = levels[static_cast<std::size_t>(std::clamp(j, 0, count - 1))];
            low = std::min(low, level);
            high = std::max(high, level);
        }
        if (high - low >= 40) {
            thresholds[static_cast<std::size_t>(i)] = (low + high) / 2.0;
        }
    }
    std::vector<ScanLineReader::Edge> edges;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        if (thresholds[i] < 0 || thresholds[i + 1] < 0) {
            continue;
        }
        const double threshold = (thresholds[i] + thresholds[i + 1]) / 2;
        const double here = levels[i] - threshold;
        const double next = levels[i + 1] - threshold;
        const bool falling = here > 0;
        if (falling != (next > 0) && (edges.empty() || edges.back().falling != falling)) {
            edges.push_back({static_cast<double>(i) + 0.5 + here / (here - next), falling});
        }
    }
    return edges;
}

// The runs as the quiet-zone rule reads written out plainly: the narrow width of each side
// is the lower quartile of up to twelve neighbouring widths, found by sorting them.
std::vector<ScanLineReader::Run> runsByPlainRule(std::span<const std::uint8_t> levels) {
    const std::vector<ScanLineReader::Edge> edges = ScanLineReader::findEdges(levels);
    std::vector<double> widths;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        widths.push_back(edges[k + 1].position - edges[k].position);
    }
    const auto quartile = [&](std::size_t first, std::size_t last) {
        if (last - first < 4) {
            return 0.0;
        }
        std::vector<double> side(widths.begin() + static_cast<std::ptrdiff_t>(first),
                                 widths.begin() + static_cast<std::ptrdiff_t>(last));
        std::sort(side.begin(), side.end());
        return side[side.size() / 4];
    };
    const auto quiet = [&](std::size_t k) {
        const double before = quartile(k >= 12 ? k - 12 : 0, k);
        const double after = quartile(k + 1, std::min(widths.size(), k + 13));
        const double narrow =
            before > 0 && after > 0 ? std::min(before, after) : std::max(before, after);
        return narrow > 0 && widths[k] >= 5.5 * narrow;
    };
    std::vector<ScanLineReader::Run> runs;
    std::size_t first = edges.empty() || edges[0].falling ? 0 : 1;
    const auto close = [&](std::size_t end) {
        std::size_t last = end;
        if (last > first && !edges[last - 1].falling) {
            --last;
        }
        if (last > first && last - first >= 11) {
            runs.push_back({VectorDouble(widths.begin() + static_cast<std::ptrdiff_t>(first),
                                         widths.begin() + static_cast<std::ptrdiff_t>(last)),
                            edges[first].position});
        }
    };
    for (std::size_t k = first; k < widths.size(); ++k) {
        if (!edges[k].falling && quiet(k)) {
            close(k);
            first = k + 1;
        }
    }
    close(widths.size());
    return runs;
}

// Lines of random bars and spaces of every width, from hairlines to wide gaps, with noise:
// the edges must lie where the plain rule puts them, and the runs split where it splits them.
TEST(ScanLineReaderTest, EdgesAndRunsAsThePlainRules) {
    std::mt19937 random(11);
    std::size_t runs = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::uniform_real_distribution<double> moduleWidth(1.0, 3.0);
        std::uniform_int_distribution<int> modules(1, 4);
        std::uniform_int_distribution<int> gap(0, 9);
        std::string pattern;
        for (int element = 0; element < 120; ++element) {
            // Now and then a space of many modules, which may or may not be a quiet zone.
            pattern += static_cast<char>(
                '0' + (element % 2 == 1 && gap(random) == 0 ? 9 : modules(random)));
        }
        const double width = moduleWidth(random);
        std::vector<std::uint8_t> line = drawnLine(pattern, 8, width, 1400);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (std::uint8_t& level : line) {
            level = static_cast<std::uint8_t>(std::clamp(level + noise(random), 0, 255));
        }
        const std::vector<ScanLineReader::Edge> edges = ScanLineReader::findEdges(line);
        const std::vector<ScanLineReader::Edge> plainEdges = edgesByPlainRule(line);
        ASSERT_EQ(edges.size(), plainEdges.size()) << "trial " << trial;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            ASSERT_EQ(edges[i].position, plainEdges[i].position) << "trial " << trial << ": " << i;
            ASSERT_EQ(edges[i].falling, plainEdges[i].falling) << "trial " << trial << ": " << i;
        }
        const std::vector<ScanLineReader::Run> expected = runsByPlainRule(line);
        const std::vector<ScanLineReader::Run> found = ScanLineReader::readLine(line);
        ASSERT_EQ(found.size(), expected.size()) << "trial " << trial;
        for (std::size_t i = 0; i < found.size(); ++i) {
            ASSERT_EQ(found[i].widths, expected[i].widths) << "trial " << trial << ", run " << i;
            ASSERT_EQ(found[i].start, expected[i].start) << "trial " << trial << ", run " << i;
        }
        runs += found.size();
    }
    EXPECT_GT(runs, 300u) << "the lines must split into runs";
}

}  // namespace
}  // namespace vorlinde::test
