// The texts made from barcode data for the eye and for the keystrokes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/logic/ControlPictures.h"
#include "app/logic/GroupSeparatorRule.h"

namespace vorlinde {
namespace {

using std::string_literals::operator""s;
using Mode = GroupSeparatorRule::Mode;

TEST(ControlPicturesTest, ControlCharactersShowTheirPictures) {
    struct Case {
        std::string data;
        std::string shown;
    };
    // Printable ASCII, braces and tildes pass through unchanged. Control bytes become pictures,
    // 0x00, 0x01 and 0x1f in step with U+2400, U+2401 and U+241F, and 0x7f gets U+2421. Bytes from
    // 0x80 up are read as Latin-1 and written as UTF-8. The s suffix keeps the leading NUL inside
    // the string.
    const std::vector<Case> cases = {
        {"ABC-123 a|b{c}~d", "ABC-123 a|b{c}~d"},
        {"10AB\x1d"
         "21x",
         "10AB\u241d21x"},
        {"\0\x01\x1f"s, "\u2400\u2401\u241f"},
        {"a\r\nb\tc", "a\u240d\u240ab\u2409c"},
        {"\x7f", "\u2421"},
        {"caf\xe9 \xa0\xff", "caf\u00e9 \u00a0\u00ff"},  // Latin-1, shown in UTF-8
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlPictures::visible(c.data), c.shown) << c.data;
    }
}

TEST(GroupSeparatorRuleTest, EachModeReplacesEveryGroupSeparator) {
    const std::string gs1 =
        "0109501101530003\x1d"
        "10AB\x1d"
        "21x";
    struct Case {
        Mode mode;
        std::string text;
        std::string data;
        std::string keystrokes;
    };
    // Character keeps the separator, Nothing drops it and Text puts the user's text in its place,
    // with an empty text acting like Nothing. The replacement is typed as written, so {TAB}+ is
    // never read as a key command.
    const std::vector<Case> cases = {
        {Mode::Character, "", gs1, gs1},
        {Mode::Nothing, "", gs1, "010950110153000310AB21x"},
        {Mode::Text, "<GS>", gs1, "0109501101530003<GS>10AB<GS>21x"},
        {Mode::Text, "", gs1, "010950110153000310AB21x"},
        // The user's text and the data are typed as they read: no key commands.
        {Mode::Text, "{TAB}+",
         "A\x1d"
         "B",
         "A{TAB}+B"},
        {Mode::Text, "\u00a7", "\x1d\x1d", "\u00a7\u00a7"},
        {Mode::Nothing, "", "\x1d", ""},
        // Other control characters and Latin-1 stay (in UTF-8).
        {Mode::Nothing, "", "a\r\x1e\xe9", "a\r\x1e\u00e9"},
        {Mode::Text, "x", "", ""},
    };
    for (const Case& c : cases) {
        // The mode number and the text go into the failure message, since several cases share one
        // mode.
        EXPECT_EQ(GroupSeparatorRule(c.mode, c.text).keystrokeText(c.data), c.keystrokes)
            << static_cast<int>(c.mode) << " " << c.text;
    }
}

// Stored integers 0, 1 and 2 give the three modes; 3 and -1 both fall back to Character.
TEST(GroupSeparatorRuleTest, StoredValuesAndUnknownOnes) {
    EXPECT_EQ(GroupSeparatorRule::modeOf(0), Mode::Character);
    EXPECT_EQ(GroupSeparatorRule::modeOf(1), Mode::Nothing);
    EXPECT_EQ(GroupSeparatorRule::modeOf(2), Mode::Text);
    EXPECT_EQ(GroupSeparatorRule::modeOf(3), Mode::Character);
    EXPECT_EQ(GroupSeparatorRule::modeOf(-1), Mode::Character);
}

}  // namespace
}  // namespace vorlinde
