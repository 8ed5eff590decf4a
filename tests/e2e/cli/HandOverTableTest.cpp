// What each kind of symbol holds, made by zint, an encoder independent of our tables: the
// engine's result and what vorlinde-read prints for it (--raw and --json) must both be
// exactly the symbol's data.
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "core/Barcode1DReader.h"
#include "core/BarcodeData.h"
#include "image/Image.h"
#include "support/BmpFile.h"
#include "support/ZintEncoder.h"

namespace vorlinde {
namespace {

using std::string_literals::operator""s;

using test::ZintEncoder;

// Every symbology but Interleaved 2 of 5 and Identcode; its row shows that an Identcode symbol
// reads as nothing once both are off.
constexpr std::int32_t ALL_BUT_I25_FAMILY = ALL_SYMBOLOGIES & ~INTERLEAVED25 & ~IDENTCODE;

struct Row {
    std::string name;
    int zintType;
    std::string zintData;  // given to zint with --esc, so "\x1d" is one character
    // Passed both to the engine and, through optionList, to the program's -s option.
    std::int32_t symbologies = ALL_SYMBOLOGIES;
    // When false, the program gets --code39-plain and the engine has full ASCII off, so pairs such
    // as "+A" come back as written.
    bool code39FullAscii = true;
    // What is read: the symbology (0: nothing), the data and the symbology identifier.
    std::int32_t symbology = 0;
    std::string data;
    std::string identifier;
};

// zint's escape for one character code.
std::string escape(int code) {
    char text[8];
    // "\\x%02X" gives four characters plus the terminator, which fits in 8 bytes for codes up to
    // 0xFF; for example, 9 gives "\x09".
    std::snprintf(text, sizeof text, "\\x%02X", code);
    return text;
}

// The text zint gets for a run of codes; range below gives the bytes expected back. For 65 to 66,
// these are "\x41\x42" and "AB".
std::string escapedRange(int first, int last) {
    std::string escaped;
    for (int code = first; code <= last; ++code) {
        escaped += escape(code);
    }
    return escaped;
}

std::string range(int first, int last) {
    std::string characters;
    for (int code = first; code <= last; ++code) {
        characters += static_cast<char>(code);
    }
    return characters;
}

// The expected data equals the input except for GS1 rows: there the bracketed field numbers lose
// their brackets, a field boundary inside the data reads as byte 0x1D, and the identifier is "]C1"
// instead of "]C0".
std::vector<Row> code128Rows() {
    return {
        {"braces, bar and tilde", ZintEncoder::CODE128, "a|b{c}~d", ALL_SYMBOLOGIES, true, CODE128,
         "a|b{c}~d", "]C0"},
        // Two symbols: zint takes at most 60 symbol characters.
        {"set B, 32 to 79", ZintEncoder::CODE128, escapedRange(32, 79), ALL_SYMBOLOGIES, true,
         CODE128, range(32, 79), "]C0"},
        {"set B, 80 to 127", ZintEncoder::CODE128, escapedRange(80, 127), ALL_SYMBOLOGIES, true,
         CODE128, range(80, 127), "]C0"},
        {"set A, every control character", ZintEncoder::CODE128, escapedRange(0, 31) + "AZ",
         ALL_SYMBOLOGIES, true, CODE128, range(0, 31) + "AZ", "]C0"},
        {"set A and B mixed", ZintEncoder::CODE128, "ab\\x09cd\\x0DEF\\x1dgh", ALL_SYMBOLOGIES,
         true, CODE128, "ab\tcd\rEF\x1dgh", "]C0"},
        {"set C digits", ZintEncoder::CODE128, "abc123456def", ALL_SYMBOLOGIES, true, CODE128,
         "abc123456def", "]C0"},
        {"FNC4 for one extended character", ZintEncoder::CODE128, "caf\\xE9", ALL_SYMBOLOGIES, true,
         CODE128, "caf\xe9", "]C0"},
        {"FNC4 before an extended control character", ZintEncoder::CODE128, "x\\x81y",
         ALL_SYMBOLOGIES, true, CODE128, "x\x81y", "]C0"},
        // zint latches with two FNC4 and turns the "z" back with one.
        {"FNC4 latched for a run of extended characters", ZintEncoder::CODE128,
         "A" + escapedRange(0xC0, 0xC9) + "z", ALL_SYMBOLOGIES, true, CODE128,
         "A" + range(0xC0, 0xC9) + "z", "]C0"},
        {"GS1: leading FNC1 marks it, no separator after the last field", ZintEncoder::GS1_128,
         "[01]09501101530003[10]ABC", ALL_SYMBOLOGIES, true, CODE128, "010950110153000310ABC",
         "]C1"},
        {"GS1: an inner FNC1 is the group separator", ZintEncoder::GS1_128, "[10]ab-12[21]x9",
         ALL_SYMBOLOGIES, true, CODE128,
         "10ab-12\x1d"
         "21x9",
         "]C1"},
    };
}

// With full ASCII on, a pair such as "/B" reads as one character and the identifier becomes "]A4".
// With it off, the pair stays as written and the identifier is "]A0".
std::vector<Row> code39Rows() {
    std::vector<Row> rows = {
        {"plain, with pairs no full-ASCII character has", ZintEncoder::CODE39, "ABC-123 $/+%",
         ALL_SYMBOLOGIES, true, CODE39, "ABC-123 $/+%", "]A0"},
        {"plain, full ASCII off", ZintEncoder::CODE39, "ABC-123 $/+%", ALL_SYMBOLOGIES, false,
         CODE39, "ABC-123 $/+%", "]A0"},
        {"a full-ASCII pair", ZintEncoder::CODE39, "A/B", ALL_SYMBOLOGIES, true, CODE39, "A\"",
         "]A4"},
        {"the same pair with full ASCII off", ZintEncoder::CODE39, "A/B", ALL_SYMBOLOGIES, false,
         CODE39, "A/B", "]A0"},
        {"a dollar pair", ZintEncoder::CODE39, "$M", ALL_SYMBOLOGIES, true, CODE39, "\r", "]A4"},
        {"a dollar pair with full ASCII off", ZintEncoder::CODE39, "$M", ALL_SYMBOLOGIES, false,
         CODE39, "$M", "]A0"},
        {"full ASCII read plainly", ZintEncoder::CODE39_FULL_ASCII, "ab", ALL_SYMBOLOGIES, false,
         CODE39, "+A+B", "]A0"},
    };
    // Every character of the full-ASCII table, sixteen to a symbol.
    for (int first = 0; first < 128; first += 16) {
        // Eight rows, for codes 0-15 up to 112-127, named like "full ASCII 16 to 31".
        rows.push_back({"full ASCII " + std::to_string(first) + " to " + std::to_string(first + 15),
                        ZintEncoder::CODE39_FULL_ASCII, escapedRange(first, first + 15),
                        ALL_SYMBOLOGIES, true, CODE39, range(first, first + 15), "]A4"});
    }
    return rows;
}

// UPC-E and Identcode rows expect one more digit than zint was given: the check digit zint adds,
// as in "0123456" giving "01234565". The Interleaved 2 of 5 and Identcode rows check which of the
// two names a symbol reports under each choice of enabled symbologies.
std::vector<Row> otherRows() {
    return {
        {"UPC-E, number system 0", ZintEncoder::UPCE, "0123456", ALL_SYMBOLOGIES, true, UPCE,
         "01234565", "]E0"},
        {"UPC-E, number system 1", ZintEncoder::UPCE, "1123459", ALL_SYMBOLOGIES, true, UPCE,
         "11234593", "]E0"},
        {"Interleaved 2 of 5", ZintEncoder::INTERLEAVED25, "12345670", ALL_SYMBOLOGIES, true,
         INTERLEAVED25, "12345670", "]I0"},
        {"Interleaved 2 of 5 with only Identcode ticked", ZintEncoder::INTERLEAVED25, "12345670",
         IDENTCODE, true, 0, "", ""},
        {"Identcode", ZintEncoder::IDENTCODE, "56310243031", ALL_SYMBOLOGIES, true, IDENTCODE,
         "563102430313", "]I0"},
        {"Identcode with only Interleaved 2 of 5 ticked", ZintEncoder::IDENTCODE, "56310243031",
         INTERLEAVED25, true, INTERLEAVED25, "563102430313", "]I0"},
        {"Identcode with neither ticked", ZintEncoder::IDENTCODE, "56310243031", ALL_BUT_I25_FAMILY,
         true, 0, "", ""},
        {"twelve digits, wrong Identcode check digit", ZintEncoder::INTERLEAVED25, "563102430312",
         ALL_SYMBOLOGIES, true, INTERLEAVED25, "563102430312", "]I0"},
        {"twelve digits, wrong check digit, only Identcode ticked", ZintEncoder::INTERLEAVED25,
         "563102430312", IDENTCODE, true, 0, "", ""},
    };
}

// The --symbologies list of a set.
std::string optionList(std::int32_t set) {
    // A fixed order, so a set gives the same list every time: CODE128 | CODE39 gives
    // "code128,code39", and ALL_BUT_I25_FAMILY gives "code128,ean8,ean13,upca,upce,code39".
    const std::pair<std::int32_t, const char*> names[] = {
        {CODE128, "code128"}, {EAN8, "ean8"},     {EAN13, "ean13"},       {UPCA, "upca"},
        {UPCE, "upce"},       {CODE39, "code39"}, {INTERLEAVED25, "i25"}, {IDENTCODE, "identcode"}};
    std::string list;
    for (const auto& [flag, name] : names) {
        if (hasSymbology(set, flag)) {
            // The comma goes before every name but the first.
            list += (list.empty() ? "" : ",") + std::string(name);
        }
    }
    return list;
}

// Each parameter gets its own fixture object and therefore its own temporary directory, so the
// fixed name symbol.bmp never collides between rows.
class HandOverTableTest : public ::testing::TestWithParam<Row> {
  protected:
    std::string drawSymbol(const Row& row) {
        const std::string file = dir.filePath("symbol.bmp").toStdString();
        // The engine reads this file through test::BmpFile and the program reads it by path, so
        // both decode the same picture.
        ZintEncoder::writePicture(row.zintType, row.zintData, file, "--esc --binary");
        return file;
    }

    static ProgramRun readProgram(const Row& row, const std::string& form,
                                  const std::string& file) {
        // Argument order: the output form, then -s with the symbology list, then --code39-plain
        // when needed, then the file. Standard input is /dev/null, since run gets no input file.
        std::vector<std::string> arguments = {form, "-s", optionList(row.symbologies)};
        if (!row.code39FullAscii) {
            arguments.emplace_back("--code39-plain");
        }
        arguments.push_back(file);
        return ProgramRun::run(VORLINDE_READ_PROGRAM, arguments);
    }

    QTemporaryDir dir;
};

TEST_P(HandOverTableTest, EngineAndReadProgramGiveTheData) {
    const Row& row = GetParam();
    const std::string file = drawSymbol(row);

    Barcode1DReader reader;
    reader.setSymbologies(row.symbologies);
    reader.setCode39FullAscii(row.code39FullAscii);
    const BarcodeDataArray results =
        reader.scan(Image(std::make_unique<Bitmap>(test::BmpFile::read(file))));
    const ProgramRun raw = readProgram(row, "--raw", file);
    const ProgramRun json = readProgram(row, "--json", file);
    // gtest streams the message only when the expectation fails, so front() is called only on a
    // non-empty result. The --json run is not checked for rows that expect nothing.
    if (row.symbology == 0) {
        EXPECT_TRUE(results.empty()) << results.front().getData();
        EXPECT_EQ(raw.status, 4) << raw.err;
        EXPECT_EQ(raw.out, "");
        return;
    }
    // ASSERT stops the test here, so results[0] below is never read from an empty array.
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].getSymbology(), row.symbology);
    EXPECT_EQ(results[0].getData(), row.data);
    EXPECT_EQ(results[0].getSymbologyIdentifier(), row.identifier);

    // Bytes of 128 and above are ISO/IEC 8859-1 characters; the program prints UTF-8.
    const QString data =
        QString::fromLatin1(row.data.data(), static_cast<qsizetype>(row.data.size()));
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, data.toUtf8().toStdString() + "\n");
    EXPECT_EQ(json.status, 0) << json.err;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(object.value("text").toString(), data) << json.out;
    EXPECT_EQ(object.value("symbologyIdentifier").toString().toStdString(), row.identifier);
    // Only GS1-128 rows carry "]C1", so only they must report gs1 as true.
    EXPECT_EQ(object.value("gs1").toBool(), row.identifier == "]C1");
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (char c : info.param.name) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    // gtest accepts only letters, digits and underscores in names, and the index keeps names
    // apart. For example, index 2 with "set B, 80 to 127" gives "2_set_B__80_to_127".
    return std::to_string(info.index) + "_" + name;
}

// Three suites over one test body; each row list becomes one test per row under its own prefix.
INSTANTIATE_TEST_SUITE_P(Code128, HandOverTableTest, ::testing::ValuesIn(code128Rows()), rowName);
INSTANTIATE_TEST_SUITE_P(Code39, HandOverTableTest, ::testing::ValuesIn(code39Rows()), rowName);
INSTANTIATE_TEST_SUITE_P(Others, HandOverTableTest, ::testing::ValuesIn(otherRows()), rowName);

}  // namespace
}  // namespace vorlinde
