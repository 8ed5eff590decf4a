#include "core/LineRunDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Barcode1DReader.h"
#include "core/WidthReadings.h"
#include "support/WidthSequence.h"
#include "support/ZintEncoder.h"

namespace vorlinde::test {
namespace {

const char* const EAN13_TEXT = "5901234123457";

// The runs of one EAN-13 symbol at two pixels per module, starting at pixel 40 of its line.
ScanLineReader::Run eanRun() {
    const std::string modules = ZintEncoder::moduleString(ZintEncoder::EAN13, "590123412345");
    return {WidthSequence(modules).moduleWidth(2).widths(), 40.0};
}

// A run of a few elements such as a word of text gives: no symbology has its count.
ScanLineReader::Run textRun(double start) {
    return {VectorDouble(12, 3.0), start};
}

Barcode1DReader allSymbologies() {
    Barcode1DReader reader;
    reader.setSymbologies(ALL_SYMBOLOGIES);
    return reader;
}

class LineRunDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!ZintEncoder::available()) {
            GTEST_SKIP() << "zint is not installed (scripts/packages-test.txt lists it)";
        }
    }

    Barcode1DReader reader = allSymbologies();
    WidthReadings readings;
};

// A run is read on its own and as the mean with the runs AVERAGE_SPAN lines after it at most.
// The runs are read while the lines still come, so the window must hold exactly as far as
// that, wherever the later lines fall and whatever else they carry.
TEST_F(LineRunDecoderTest, RunsAreAveragedWithTheLinesWithinTheSpanAfterThem) {
    struct Case {
        int gap;
        std::vector<int> readings;  // the lines of each reading
    };
    const Case cases[] = {
        {1, {10, 10, 11}},
        {LineRunDecoder::AVERAGE_SPAN, {10, 10, 10 + LineRunDecoder::AVERAGE_SPAN}},
        {LineRunDecoder::AVERAGE_SPAN + 1, {10, 11 + LineRunDecoder::AVERAGE_SPAN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        LineRunDecoder decoder(reader, readings, true, false);
        decoder.addLine(10, {eanRun()});
        for (int line = 11; line < 10 + c.gap; ++line) {
            decoder.addLine(line, {textRun(0), textRun(300)});
        }
        decoder.addLine(10 + c.gap, {eanRun()});
        decoder.addLine(100, {textRun(0)});

        const std::vector<LineRunDecoder::Finding> findings = decoder.finish();
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].result.getSymbology(), EAN13);
        EXPECT_EQ(findings[0].result.getText(), EAN13_TEXT);
        EXPECT_EQ(findings[0].across, c.readings);
        // Along the rows: x is where the first bar starts, y the first line that read it.
        EXPECT_EQ(findings[0].result.getX(), 40);
        EXPECT_EQ(findings[0].result.getY(), 10);
        EXPECT_TRUE(findings[0].alongRows);
    }
}

TEST_F(LineRunDecoderTest, ColumnsGiveTheLineAsX) {
    LineRunDecoder decoder(reader, readings, false, false);
    decoder.addLine(7, {eanRun()});
    const std::vector<LineRunDecoder::Finding> findings = decoder.finish();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].result.getX(), 7);
    EXPECT_EQ(findings[0].result.getY(), 40);
    EXPECT_FALSE(findings[0].alongRows);
}

// A symbol whose four-module space measured as a quiet zone comes as two runs of one line:
// joined across that space they read, when the decoder joins neighbours.
TEST_F(LineRunDecoderTest, NeighbouringRunsJoinedIntoAnEANSymbol) {
    const ScanLineReader::Run whole = eanRun();
    // Element 9 is a space (elements alternate from a bar); the first run ends before it.
    const std::size_t split = 9;
    ScanLineReader::Run first{VectorDouble(whole.widths.begin(), whole.widths.begin() + split),
                              whole.start};
    double secondStart = whole.start;
    for (std::size_t k = 0; k <= split; ++k) {
        secondStart += whole.widths[k];
    }
    ScanLineReader::Run second{VectorDouble(whole.widths.begin() + split + 1, whole.widths.end()),
                               secondStart};
    for (const bool join : {true, false}) {
        SCOPED_TRACE(join);
        LineRunDecoder decoder(reader, readings, true, join);
        decoder.addLine(5, {textRun(0), first, second, textRun(400)});
        const std::vector<LineRunDecoder::Finding> findings = decoder.finish();
        ASSERT_EQ(findings.size(), join ? 1u : 0u);
        if (join) {
            EXPECT_EQ(findings[0].result.getText(), EAN13_TEXT);
            EXPECT_EQ(findings[0].place.elements, whole.widths.size());
        }
        // The places are the runs as found, joined or not.
        EXPECT_EQ(decoder.runs().size(), 4u);
    }
}

// Every run found keeps its place for the share tests after the lines are read, those of
// element counts no symbology has too.
TEST_F(LineRunDecoderTest, PlacesOfAllRunsCountedAfterwards) {
    LineRunDecoder decoder(reader, readings, true, false);
    const ScanLineReader::Run symbol = eanRun();
    double length = 0;
    for (double width : symbol.widths) {
        length += width;
    }
    decoder.addLine(1, {symbol});
    decoder.addLine(2, {ScanLineReader::Run{symbol.widths, symbol.start + 0.05 * length}});
    // As long and placed alike, but with one element less: over the bars, not across them.
    VectorDouble fewer(symbol.widths.begin(), symbol.widths.end() - 2);
    fewer.back() += symbol.widths[symbol.widths.size() - 2] + symbol.widths.back();
    decoder.addLine(3, {ScanLineReader::Run{fewer, symbol.start}});
    // Too far along the line to count.
    decoder.addLine(4, {ScanLineReader::Run{symbol.widths, symbol.start + 0.2 * length}});
    decoder.finish();

    const LineRunDecoder::Place place{symbol.start, length, symbol.widths.size()};
    EXPECT_EQ(decoder.linesCrossing(place), 2);
    EXPECT_EQ(decoder.linesOver(place), 3);
    ASSERT_EQ(decoder.runs().size(), 4u);
    EXPECT_EQ(decoder.runs()[2].line, 3);
    EXPECT_EQ(decoder.runs()[2].place.elements, fewer.size());
}

}  // namespace
}  // namespace vorlinde::test
