#include "app/logic/BarcodeReport.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlinde {
namespace {

BarcodeData result(std::int32_t symbology, const std::string& text) {
    BarcodeData data;
    data.setSymbology(symbology);
    data.setData(text);
    return data;
}

TEST(BarcodeReportTest, OneResultIsItsTextWithoutLineBreak) {
    const BarcodeReport report({result(CODE128, "ABC")});
    EXPECT_EQ(report.count(), 1u);
    EXPECT_EQ(report.barcodeText(), "ABC");
    EXPECT_EQ(report.reportText(),
              "1 barcode(s) has been read.\r\nContent : ABC\r\nSymbologies : CODE 128 ");
}

TEST(BarcodeReportTest, SeveralResultsEachEndWithALineBreakInArrayOrder) {
    const BarcodeReport report({result(CODE39, "123"), result(INTERLEAVED25, "456")});
    EXPECT_EQ(report.barcodeText(), "123\r\n456\r\n");
    EXPECT_EQ(report.reportText(),
              "2 barcode(s) has been read.\r\nContent : 123\r\n456\r\n\r\n"
              "Symbologies : Code 3 of 9 Interleaved 2 of 5 ");
}

TEST(BarcodeReportTest, TheContentIsTheDataNotTheEscapedText) {
    BarcodeData gs1 = result(CODE128,
                             "10A\x1d"
                             "21~");
    gs1.setText("~d20210A~d20221~~");
    const BarcodeReport report({gs1});
    EXPECT_EQ(report.barcodeText(),
              "10A\x1d"
              "21~");
}

TEST(BarcodeReportTest, SymbologyNames) {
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
