/*
 * Checks ShortcutText, which turns shortcut text into an int of modifier flags plus a key code and
 * back, and ShortcutKeys, which converts those ints to and from Qt key combinations. One table
 * parses stored texts and formats the result again to show the canonical spelling; texts that do
 * not parse give 0 and format as empty text. A Qt table and a round trip over every named key code
 * tie the two converters together.
 */
#include "app/logic/ShortcutText.h"

#include <gtest/gtest.h>

#include "app/logic/ShortcutKeys.h"

namespace vorlinde {
namespace {

// Short local names for the ShortcutText modifier flags, so table rows fit on a line.
constexpr int SHIFT = ShortcutText::SHIFT;
constexpr int CTRL = ShortcutText::CTRL;
constexpr int ALT = ShortcutText::ALT;
constexpr int SUPER = ShortcutText::SUPER;

// text is what the store holds, shortcut is what parse must give, and writtenBack is what format
// gives for that value.
struct StoredText {
    const char* text;
    int shortcut;
    const char* writtenBack;
};

class ShortcutTextLoading : public testing::TestWithParam<StoredText> {};

// Formatting the parsed value gives the canonical form, with modifiers in the order Shift, Ctrl,
// Alt, Super. For example "Alt+Ctrl+X" comes back as "Ctrl+Alt+X" and "^W" as "Ctrl+W".
TEST_P(ShortcutTextLoading, ParsesAndWritesBackInCanonicalOrder) {
    const StoredText& c = GetParam();
    EXPECT_EQ(ShortcutText::parse(c.text), c.shortcut) << c.text;
    EXPECT_EQ(ShortcutText::format(ShortcutText::parse(c.text)), c.writtenBack) << c.text;
}

// Parsing is strict, and each of these gives 0, which formats as empty text: a trailing space, a
// key before its modifier, an unknown key name, a missing key, or an unknown prefix such as Win.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, ShortcutTextLoading,
    testing::Values(
        StoredText{"Ctrl+W", 0x4057, "Ctrl+W"}, StoredText{"ctrl+w", CTRL | 'W', "Ctrl+W"},
        StoredText{"^W", CTRL | 'W', "Ctrl+W"},
        StoredText{"Shift+Ctrl+F5", SHIFT | CTRL | 116, "Shift+Ctrl+F5"},
        StoredText{"Alt+Ctrl+X", CTRL | ALT | 'X', "Ctrl+Alt+X"},
        // Prefixes repeat and mix freely.
        StoredText{"ctrl+^alt+SHIFT+pgdn", SHIFT | CTRL | ALT | 34, "Shift+Ctrl+Alt+PgDn"},
        StoredText{"Alt+F24", ALT | 135, "Alt+F24"}, StoredText{"Ctrl+BkSp", CTRL | 8, "Ctrl+BkSp"},
        StoredText{"Ctrl+Space", CTRL | 32, "Ctrl+Space"},
        // Super lies above the older flags; Qt names it Meta.
        StoredText{"Super+B", 0x10042, "Super+B"}, StoredText{"meta+F9", SUPER | 120, "Super+F9"},
        StoredText{"Super+Shift+Alt+Ctrl+Print", SHIFT | CTRL | ALT | SUPER | 44,
                   "Shift+Ctrl+Alt+Super+Print"},
        StoredText{"Super+", 0, ""}, StoredText{"Win+B", 0, ""},
        // Keypad digits share their names with the digit keys; the first wins.
        StoredText{"Ctrl+7", CTRL | '7', "Ctrl+7"},
        StoredText{"Shift+KP_Add", SHIFT | 107, "Shift+KP_Add"}, StoredText{"", 0, ""},
        StoredText{"Ctrl+", 0, ""}, StoredText{"Ctrl+Nothing", 0, ""}, StoredText{"W+Ctrl", 0, ""},
        StoredText{"Ctrl+W ", 0, ""}));

// keyName maps a key code to its fixed name. Codes 96 to 105 are named as plain digits, the same
// names as the digit keys, which is why "Ctrl+7" parses to the digit key '7'.
TEST(ShortcutTextTest, NamesTheFixedKeys) {
    EXPECT_EQ(ShortcutText::keyName(9), "Tab");
    EXPECT_EQ(ShortcutText::keyName(13), "Enter");
    EXPECT_EQ(ShortcutText::keyName(27), "Esc");
    EXPECT_EQ(ShortcutText::keyName(33), "PgUp");
    EXPECT_EQ(ShortcutText::keyName(40), "Down");
    EXPECT_EQ(ShortcutText::keyName(45), "Ins");
    EXPECT_EQ(ShortcutText::keyName(46), "Del");
    EXPECT_EQ(ShortcutText::keyName(96), "0");
    EXPECT_EQ(ShortcutText::keyName(105), "9");
    EXPECT_EQ(ShortcutText::keyName(112), "F1");
}

// A key code with no name makes format return empty text even when modifiers are set, so no
// dangling "Ctrl+" is ever produced.
TEST(ShortcutTextTest, KeyWithoutNameGivesEmptyTextWithoutPrefixes) {
    EXPECT_EQ(ShortcutText::format(CTRL | 7), "");
    EXPECT_EQ(ShortcutText::format(SHIFT | ALT | 0), "");
}

// A Qt combination paired with the shortcut int that fromQt must give for it.
struct QtCombination {
    QKeyCombination combination;
    int shortcut;
};

class ShortcutFromQt : public testing::TestWithParam<QtCombination> {};

TEST_P(ShortcutFromQt, TranslatesPressedCombination) {
    EXPECT_EQ(ShortcutKeys::fromQt(GetParam().combination), GetParam().shortcut);
}

// The keypad modifier selects separate codes: Key_3 gives 99, and Key_Minus gives 109 with it
// against 189 without it. A combination whose key is only a modifier, or is unknown, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Combinations, ShortcutFromQt,
    testing::Values(QtCombination{Qt::CTRL | Qt::Key_W, CTRL | 'W'},
                    QtCombination{Qt::SHIFT | Qt::CTRL | Qt::Key_F5, SHIFT | CTRL | 116},
                    QtCombination{Qt::ALT | Qt::Key_PageDown, ALT | 34},
                    QtCombination{Qt::KeypadModifier | Qt::Key_3, 99},
                    QtCombination{Qt::CTRL | Qt::Key_Minus, CTRL | 189},
                    QtCombination{Qt::KeypadModifier | Qt::Key_Minus, 109},
                    // Qt's Meta is the Super key.
                    QtCombination{Qt::META | Qt::Key_W, SUPER | 'W'},
                    QtCombination{Qt::META | Qt::ALT | Qt::Key_F2, ALT | SUPER | 113},
                    // A lone modifier is no key.
                    QtCombination{Qt::CTRL | Qt::Key_Control, 0},
                    QtCombination{Qt::META | Qt::Key_Meta, 0},
                    QtCombination{QKeyCombination(Qt::Key_unknown), 0}));

// For each code from 8 to 255 that has a name, toQt followed by fromQt must return the same
// shortcut under two disjoint modifier sets, so the converters are inverses over every named key.
TEST(ShortcutKeysTest, RoundTripsEveryNamedKey) {
    for (int code = 8; code <= 255; ++code) {
        if (ShortcutText::keyName(code).empty()) {
            continue;
        }
        for (const int modifiers : {CTRL | SHIFT, ALT | SUPER}) {
            const int shortcut = code | modifiers;
            EXPECT_EQ(ShortcutKeys::fromQt(ShortcutKeys::toQt(shortcut)), shortcut) << code;
        }
    }
}

}  // namespace
}  // namespace vorlinde
