/*
 * Checks BarcodeReport, which turns a list of BarcodeData results into rows, a headline, and the
 * texts handed to the clipboard and keystrokes. Each row holds a symbology name, the raw data and
 * the data as shown. The result helper sets only the symbology flag and the data. The tests pin
 * down row order, the singular and plural headline, and how several rows are joined by line
 * breaks. They also check that chosen rows that are out of range or repeated are dropped, and that
 * the data rather than the escaped text is what the report hands on.
 */
#include "app/logic/BarcodeReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlinde {
namespace {

// Sets only the symbology flag and the data; the escaped text is left alone here and set
// separately where a test needs it.
BarcodeData result(std::int32_t symbology, const std::string& text) {
    BarcodeData data;
    data.setSymbology(symbology);
    data.setData(text);
    return data;
}

TEST(BarcodeReportTest, OneRowPerResultWithItsSymbologyAndData) {
    const BarcodeReport report({result(CODE39, "123"), result(INTERLEAVED25, "456")});
    ASSERT_EQ(report.count(), 2u);
    EXPECT_EQ(report.rows()[0].symbology, "Code 3 of 9");
    EXPECT_EQ(report.rows()[0].data, "123");
    EXPECT_EQ(report.rows()[1].symbology, "Interleaved 2 of 5");
    EXPECT_EQ(report.rows()[1].data, "456");
}

TEST(BarcodeReportTest, HeadlineCountsInPlainEnglish) {
    EXPECT_EQ(BarcodeReport({result(CODE128, "A")}).headline(), "1 barcode read.");
    EXPECT_EQ(
        BarcodeReport({result(CODE128, "A"), result(EAN8, "1"), result(UPCA, "2")}).headline(),
        "3 barcodes read.");
    // An empty report still takes the plural form, so zero reads as "0 barcodes".
    EXPECT_EQ(BarcodeReport().headline(), "0 barcodes read.");
}

// One row is its data alone; several keep to their lines when pasted, each ending with a
// line break, in the report's order whatever order the rows were selected in.
TEST(BarcodeReportTest, DataOfTheChosenRows) {
    const BarcodeReport report(
        {result(CODE128, "ABC"), result(CODE39, "123"), result(EAN13, "4006381333931")});
    struct Case {
        std::vector<std::size_t> rows;
        std::string data;
    };
    // Traced: {2, 0} comes out in report order, ABC then 4006381333931, each followed by CR LF.
    // {1, 1} collapses to the single row 1, so no break is added. Row 7 is past the end and
    // dropped, which leaves the same empty string as choosing nothing.
    const std::vector<Case> cases{
        {{1}, "123"},
        {{2, 0}, "ABC\r\n4006381333931\r\n"},
        {{0, 1, 2}, "ABC\r\n123\r\n4006381333931\r\n"},
        {{1, 1}, "123"},
        {{7}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report.dataOf(c.rows), c.data) << c.data;
    }
    // dataListOf hands back the same chosen rows as separate strings without line breaks, still in
    // report order.
    EXPECT_EQ(report.dataListOf({2, 0}), (std::vector<std::string>{"ABC", "4006381333931"}));
    EXPECT_EQ(report.barcodeText(), "ABC\r\n123\r\n4006381333931\r\n");
    // With a single row barcodeText is the bare data, with no trailing CR LF.
    EXPECT_EQ(BarcodeReport({result(CODE128, "ABC")}).barcodeText(), "ABC");
}

// The eye sees the control characters, the clipboard and the keystrokes get them.
TEST(BarcodeReportTest, ControlCharactersAreShownButKeptInTheData) {
    const BarcodeReport report({result(CODE128,
                                       "10A\x1d"
                                       "21\r\n\xe9")});
    EXPECT_EQ(report.rows()[0].data,
              "10A\x1d"
              "21\r\n\xe9");
    // Only the shown data changes: each control character becomes its picture and the byte 0xe9 is
    // read as Latin-1 and written as UTF-8, while data keeps the raw bytes.
    EXPECT_EQ(report.rows()[0].shownData, "10A\u241d21\u240d\u240a\u00e9");
}

TEST(BarcodeReportTest, TheContentIsTheDataNotTheEscapedText) {
    BarcodeData gs1 = result(CODE128,
                             "10A\x1d"
                             "21~");
    gs1.setText("~d20210A~d20221~~");
    const BarcodeReport report({gs1});
    // The escaped text set on the result is ignored; the content comes from the data, group
    // separator byte included.
    EXPECT_EQ(report.barcodeText(),
              "10A\x1d"
              "21~");
}

TEST(BarcodeReportTest, SymbologyNames) {
    // Zero and a combination of two flags both get an empty name, so symbologyName answers only
    // for a single flag.
    const std::pair<std::int32_t, std::string> names[] = {{CODE128, "CODE 128"},
                                                          {EAN8, "EAN 8"},
                                                          {EAN13, "EAN 13"},
                                                          {UPCA, "UPCA"},
                                                          {UPCE, "UPCE"},
                                                          {CODE39, "Code 3 of 9"},
                                                          {INTERLEAVED25, "Interleaved 2 of 5"},
                                                          {IDENTCODE, "IdentCode"},
                                                          {0, ""},
                                                          {CODE128 | EAN8, ""}};
    for (const auto& [flag, name] : names) {
        EXPECT_EQ(BarcodeReport::symbologyName(flag), name) << flag;
    }
}

}  // namespace
}  // namespace vorlinde
