/*
 * Checks how one BarcodeData becomes a line of output in each OutputForm, the display names of the
 * symbologies, and the JsonText quoting the JSON form rests on. The barcode() helper sets data and
 * text alike, so tests that care about the difference set them apart afterwards. Data bytes of 128
 * and above leave as UTF-8. JsonText either takes each high byte as one ISO 8859-1 character or
 * keeps a string that is valid UTF-8 as it is.
 */
#include "cli/ResultFormatter.h"

#include <gtest/gtest.h>

#include "cli/JsonText.h"
#include "cli/SymbologyNames.h"

namespace vorlinde {
namespace {

BarcodeData barcode(std::int32_t symbology, std::string text, int x = 0, int y = 0) {
    BarcodeData data;
    data.setSymbology(symbology);
    data.setData(text);
    // text is moved only after data has copied it, so both hold the same string.
    data.setText(std::move(text));
    data.setSymbologyIdentifier("]C0");
    data.setX(x);
    data.setY(y);
    return data;
}

TEST(SymbologyNamesTest, DisplayNamesAreTheResultsDialogNames) {
    const std::vector<std::pair<std::int32_t, std::string>> names = {
        {CODE128, "CODE 128"},
        {EAN8, "EAN 8"},
        {EAN13, "EAN 13"},
        {UPCA, "UPCA"},
        {UPCE, "UPCE"},
        {CODE39, "Code 3 of 9"},
        {INTERLEAVED25, "Interleaved 2 of 5"},
        {IDENTCODE, "IdentCode"},
        {3, "UNKNOWN"},
    };
    // A value with no name of its own gives "UNKNOWN" rather than an error.
    for (const auto& [flag, name] : names) {
        EXPECT_EQ(SymbologyNames::displayName(flag), name);
    }
}

TEST(ResultFormatterTest, EachOutputForm) {
    const BarcodeData code = barcode(CODE128, "ABC-123", 10, 7);
    // The file name appears only in the JSON form; named and raw lines carry the data alone.
    EXPECT_EQ(ResultFormatter(OutputForm::Named).format("a.png", code), "CODE 128:ABC-123\n");
    EXPECT_EQ(ResultFormatter(OutputForm::Raw).format("a.png", code), "ABC-123\n");
    EXPECT_EQ(ResultFormatter(OutputForm::Json).format("a.png", code),
              "{\"file\":\"a.png\",\"symbology\":\"CODE 128\",\"text\":\"ABC-123\","
              "\"escapedText\":\"ABC-123\",\"symbologyIdentifier\":\"]C0\",\"gs1\":false,"
              "\"x\":10,\"y\":7}\n");
}

// The data go out exactly (bytes of 128 and above as UTF-8); the escaped text only in
// JSON, under its own name.
TEST(ResultFormatterTest, PrintsTheDataNotTheEscapes) {
    // An x of -1 shows that positions go out as signed numbers.
    BarcodeData gs1 = barcode(CODE128, "", -1, 2);
    gs1.setData(std::string("10a|b\x1d") + "21\xe9~");
    gs1.setText("~d20210a|b~d20221\xe9~~");
    // The identifier is the only thing set differently from the other tests, and "gs1" comes out
    // true below, while "]C0" gives false.
    gs1.setSymbologyIdentifier("]C1");
    EXPECT_EQ(ResultFormatter(OutputForm::Named).format("f", gs1),
              "CODE 128:10a|b\x1d"
              "21\xc3\xa9~\n");
    EXPECT_EQ(ResultFormatter(OutputForm::Raw).format("f", gs1),
              "10a|b\x1d"
              "21\xc3\xa9~\n");
    EXPECT_EQ(ResultFormatter(OutputForm::Json).format("f", gs1),
              "{\"file\":\"f\",\"symbology\":\"CODE 128\",\"text\":\"10a|b\\u001d21\\u00e9~\","
              "\"escapedText\":\"~d20210a|b~d20221\\u00e9~~\",\"symbologyIdentifier\":\"]C1\","
              "\"gs1\":true,\"x\":-1,\"y\":2}\n");
}

// Every byte of 128 and above is one ISO 8859-1 character, two bytes in UTF-8.
TEST(ResultFormatterTest, HighBytesAreLatin1InUtf8) {
    BarcodeData code = barcode(CODE128, "", 0, 0);
    code.setData(std::string("\x7f\x80\xa0\xbf\xc0\xff", 6));
    // 0x7F stays one byte. 0x80–0xBF become C2 followed by the same byte, and 0xC0–0xFF become C3
    // followed by the byte less 0x40, so C0 gives C3 80.
    EXPECT_EQ(ResultFormatter(OutputForm::Raw).format("f", code),
              "\x7f\xc2\x80\xc2\xa0\xc2\xbf\xc3\x80\xc3\xbf\n");
}

TEST(JsonTextTest, EscapesEverythingThatCouldBreakALine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"", "\"\""},
        {"plain text 123", "\"plain text 123\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a\nb\rc\td\be\ff", "\"a\\nb\\rc\\td\\be\\ff\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"/", "\"/\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonText::quoted(c.text, JsonText::Bytes::Latin1), c.quoted);
        // Below 0x80 the two modes agree, so each case runs through both.
        EXPECT_EQ(JsonText::quoted(c.text, JsonText::Bytes::Utf8OrLatin1), c.quoted);
    }
}

TEST(JsonTextTest, HighBytesAreLatin1UnlessTheWholeNameIsUtf8) {
    const std::string utf8 = "caf\xc3\xa9.png";  // café.png
    // In Latin1 mode each of the two UTF-8 bytes is a character of its own; in the other mode the
    // valid name passes unchanged.
    EXPECT_EQ(JsonText::quoted(utf8, JsonText::Bytes::Latin1), "\"caf\\u00c3\\u00a9.png\"");
    EXPECT_EQ(JsonText::quoted(utf8, JsonText::Bytes::Utf8OrLatin1), "\"" + utf8 + "\"");
    // Invalid UTF-8: a lone continuation byte, a truncated sequence, an overlong form and
    // an encoded surrogate all fall back to one character per byte.
    EXPECT_EQ(JsonText::quoted("a\xa9", JsonText::Bytes::Utf8OrLatin1), "\"a\\u00a9\"");
    EXPECT_EQ(JsonText::quoted("\xc3", JsonText::Bytes::Utf8OrLatin1), "\"\\u00c3\"");
    EXPECT_EQ(JsonText::quoted("\xc0\xaf", JsonText::Bytes::Utf8OrLatin1), "\"\\u00c0\\u00af\"");
    EXPECT_EQ(JsonText::quoted("\xe0\x80\xaf", JsonText::Bytes::Utf8OrLatin1),
              "\"\\u00e0\\u0080\\u00af\"");
    EXPECT_EQ(JsonText::quoted("\xed\xa0\x80", JsonText::Bytes::Utf8OrLatin1),
              "\"\\u00ed\\u00a0\\u0080\"");
    const std::string fourBytes = "\xf0\x9f\x98\x80";
    // A valid four-byte sequence also passes unchanged, rather than as escapes or a surrogate
    // pair.
    EXPECT_EQ(JsonText::quoted(fourBytes, JsonText::Bytes::Utf8OrLatin1), "\"" + fourBytes + "\"");
}

}  // namespace
}  // namespace vorlinde
