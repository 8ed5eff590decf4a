#include "core/SymbologyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BarcodeData.h"
#include "symbologies/BarcodeParser.h"

namespace vorlinde {
namespace {

// The flags are stored in settings files and the names are what people and scripts see:
// none of them may change.
TEST(SymbologyTableTest, RowsKeepTheFlagsAndNamesThatFilesAndPeopleRelyOn) {
    struct Row {
        std::int32_t flag;
        std::string displayName;
        std::string checkBoxCaption;
        std::string optionName;
    };
    const std::vector<Row> expected = {
        {1, "CODE 128", "Code 128", "code128"},
        {2, "EAN 8", "EAN 8", "ean8"},
        {4, "EAN 13", "EAN 13", "ean13"},
        {8, "UPCA", "UPCA", "upca"},
        {16, "UPCE", "UPCE", "upce"},
        {32, "Code 3 of 9", "Code 3 of 9", "code39"},
        {64, "Interleaved 2 of 5", "Interleaved 2 of 5", "i25"},
        {128, "IdentCode", "IDENTCODE", "identcode"},
    };
    ASSERT_EQ(SymbologyTable::all().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Symbology& row = SymbologyTable::all()[i];
        SCOPED_TRACE(expected[i].displayName);
        EXPECT_EQ(row.flag, expected[i].flag);
        EXPECT_EQ(row.displayName, expected[i].displayName);
        EXPECT_EQ(row.checkBoxCaption, expected[i].checkBoxCaption);
        EXPECT_EQ(row.optionName, expected[i].optionName);
        EXPECT_EQ(SymbologyTable::find(row.flag), &row);
        EXPECT_EQ(SymbologyTable::findOption(row.optionName), &row);
    }
}

// A factory wired to the wrong parser would report every result under another name.
TEST(SymbologyTableTest, EachRowsParserReportsItsOwnFlag) {
    for (const Symbology& symbology : SymbologyTable::all()) {
        EXPECT_EQ(symbology.createParser()->getSymbology(), symbology.flag)
            << symbology.displayName;
    }
}

// The earliest parser that decodes a candidate wins: EAN-13 before UPC-A, so a UPC-A symbol
// reads as EAN-13 while both are enabled; UPC-E before UPC-A.
TEST(SymbologyTableTest, CascadeOffersCandidatesInTheReadersOrder) {
    std::vector<std::int32_t> flags;
    for (const Symbology* symbology : SymbologyTable::cascade()) {
        flags.push_back(symbology->flag);
    }
    EXPECT_EQ(flags, (std::vector<std::int32_t>{CODE128, EAN8, EAN13, CODE39, UPCE, UPCA, IDENTCODE,
                                                INTERLEAVED25}));
}

TEST(SymbologyTableTest, NothingIsFoundForSetsUnknownBitsOrOtherNames) {
    for (const std::int32_t flag : {0, CODE128 | EAN8, ALL_SYMBOLOGIES, 256, -1}) {
        EXPECT_EQ(SymbologyTable::find(flag), nullptr) << flag;
    }
    for (const std::string_view name : {"", "all", "CODE128", "code 128", "code12", "ean"}) {
        EXPECT_EQ(SymbologyTable::findOption(name), nullptr) << name;
    }
}

TEST(SymbologyTableTest, WholeSymbolsFitTheirElementCounts) {
    struct Case {
        std::int32_t flag;
        std::vector<std::size_t> fitting;
        std::vector<std::size_t> notFitting;
    };
    const std::vector<Case> cases = {
        // Start, check character and stop: 19 elements; each further character six more.
        {CODE128, {19, 25, 31, 79}, {0, 7, 13, 18, 20, 24, 26}},
        {EAN8, {43}, {0, 33, 42, 44, 59}},
        {EAN13, {59}, {43, 58, 60, 69}},
        {UPCA, {59}, {43, 58, 60}},
        {UPCE, {33}, {32, 34, 43}},
        // Nine elements a character, a gap between characters.
        {CODE39, {9, 19, 29, 49}, {0, 8, 10, 18, 20}},
        // Start of four, ten for each pair of digits, stop of three.
        {INTERLEAVED25, {17, 27, 37}, {7, 16, 18, 22, 26}},
        {IDENTCODE, {17, 67}, {7, 58}},
    };
    for (const Case& testCase : cases) {
        const Symbology& symbology = *SymbologyTable::find(testCase.flag);
        for (const std::size_t elements : testCase.fitting) {
            EXPECT_TRUE(symbology.fitsElementCount(elements))
                << symbology.displayName << " " << elements;
        }
        for (const std::size_t elements : testCase.notFitting) {
            EXPECT_FALSE(symbology.fitsElementCount(elements))
                << symbology.displayName << " " << elements;
        }
    }
}

}  // namespace
}  // namespace vorlinde
