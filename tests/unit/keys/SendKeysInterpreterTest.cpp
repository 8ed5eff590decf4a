/*
 * Tests SendKeysInterpreter, which turns a key string (modifiers +, ^ and %, parenthesised groups,
 * braced key names with counts, ~ for Enter) or literal text into key events on a recording sink,
 * looking characters up in a US layout fake. Expected events are written in a short token notation
 * that events() expands with scan codes from the same layout, and describe() turns both sides into
 * text so a mismatch shows each code, scan code and flags. Problems are reported through the
 * message callback; sendKeys returns false for an empty string or an unclosed brace.
 */
#include "app/logic/SendKeysInterpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake/RecordingKeyEventSink.h"
#include "platform/fake/UsKeyboardLayout.h"

namespace vorlinde {
namespace {

// Event sequences are written as tokens: "A" is a press and release of key A, "+Shift" a
// press only and "-Shift" a release only. Extended keys carry the extended flag.
std::uint8_t codeOfKeyName(const std::string& name) {
    // A token that is not a single capital letter or digit, and does not start with #, must be one
    // of these names.
    static const std::map<std::string, std::uint8_t> names{
        {"BS", 8},      {"Tab", 9},   {"Enter", 13}, {"Shift", 16}, {"Ctrl", 17},
        {"Alt", 18},    {"Caps", 20}, {"Left", 37},  {"Del", 46},   {"F10", 121},
        {"AltGr", 165}, {"=", 0xBB},  {"`", 0xC0},   {"[", 0xDB},   {"]", 0xDD},
        {"/", 0xBF},    {"'", 0xDE},  {"\\", 0xDC},  {"-", 0xBD},   {".", 0xBE}};
    // A single capital letter or digit is its own code, so "A" gives 65.
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<std::uint8_t>(name[0]);
    }
    // "#n" gives code n directly, as "#32" does for the space in the "a1 ." case.
    if (name.size() > 1 && name[0] == '#') {
        return static_cast<std::uint8_t>(std::stoi(name.substr(1)));
    }
    // at throws for an unknown name, which makes a wrong expectation fail loudly.
    return names.at(name);
}

std::vector<KeyEvent> events(const std::string& notation) {
    UsKeyboardLayout layout;
    std::vector<KeyEvent> result;
    std::istringstream tokens(notation);
    std::string token;
    while (tokens >> token) {
        // A lone "-" is a key name rather than a release prefix, since a prefix needs at least one
        // more character.
        const bool downOnly = token.size() > 1 && token[0] == '+';
        const bool upOnly = token.size() > 1 && token[0] == '-';
        const std::uint8_t code = codeOfKeyName(downOnly || upOnly ? token.substr(1) : token);
        // These codes, which include Left and Del, carry the extended flag; the bool converts to
        // 1.
        const std::uint32_t extended = (code >= 33 && code <= 40) || code == 45 || code == 46;
        const KeyEvent down{code, layout.scanCodeForKey(code), extended};
        // A release has the same code and scan code as its press, with KEY_UP added to the flags.
        const KeyEvent up{code, layout.scanCodeForKey(code), extended | KeyEvent::KEY_UP};
        if (!upOnly) {
            result.push_back(down);
        }
        if (!downOnly) {
            result.push_back(up);
        }
    }
    return result;
}

std::string describe(const std::vector<KeyEvent>& sequence) {
    std::ostringstream text;
    for (const KeyEvent& event : sequence) {
        // Writing code, scan code and flags for every event makes the string comparison cover all
        // three fields.
        text << int(event.code) << '/' << int(event.scanCode) << '/' << event.flags << ' ';
    }
    return text.str();
}

class SendKeysFixture : public ::testing::Test {
  protected:
    UsKeyboardLayout layout;
    RecordingKeyEventSink sink;
    std::vector<std::string> messages;
    // Every message the interpreter reports is kept for the cases to compare.
    SendKeysInterpreter interpreter{
        layout, sink, [this](std::string_view message) { messages.emplace_back(message); }};
};

struct KeyStringCase {
    std::string keyString;
    std::string expectedEvents;
    // Unless a case says otherwise it expects sendKeys to return true and report nothing.
    bool expectedResult = true;
    std::vector<std::string> expectedMessages = {};
};

// gtest prints a case as its quoted key string when a parameterised test fails.
void PrintTo(const KeyStringCase& c, std::ostream* out) {
    *out << '"' << c.keyString << '"';
}

class KeyStringTest : public SendKeysFixture,
                      public ::testing::WithParamInterface<KeyStringCase> {};

TEST_P(KeyStringTest, ProducesExactlyTheEvents) {
    const KeyStringCase& c = GetParam();
    // The false argument skips waiting for the sink to process input; the wait test covers true.
    EXPECT_EQ(interpreter.sendKeys(c.keyString, false), c.expectedResult);
    EXPECT_EQ(describe(sink.events), describe(events(c.expectedEvents)));
    EXPECT_EQ(messages, c.expectedMessages);
}

// Notable cases: "+A" presses Shift twice, once for the modifier and once for the capital; an
// unmatched ")" is dropped; "{A 0}" still presses and releases Shift; a count of 65537 sends one
// Tab; an unknown braced name reports "Invalid Key Name" and returns true, while a character
// without a key reports "Invalid KeyName"; "^%(ab", left unclosed, still releases Ctrl and then
// Alt in the order they were pressed.
INSTANTIATE_TEST_SUITE_P(
    Language, KeyStringTest,
    ::testing::Values(
        KeyStringCase{"abc", "A B C"},
        KeyStringCase{"ABC", "+Shift A -Shift +Shift B -Shift +Shift C -Shift"},
        KeyStringCase{"a1 .", "A 1 #32 ."}, KeyStringCase{"+abc", "+Shift A -Shift B C"},
        KeyStringCase{"+(abc)", "+Shift A B C -Shift"}, KeyStringCase{"^c", "+Ctrl C -Ctrl"},
        KeyStringCase{"%(fe)x", "+Alt F E -Alt X"},
        KeyStringCase{"^+a", "+Ctrl +Shift A -Shift -Ctrl"},
        KeyStringCase{"+A", "+Shift +Shift A -Shift -Shift"}, KeyStringCase{"a~b", "A Enter B"},
        KeyStringCase{"+~a", "+Shift Enter -Shift A"}, KeyStringCase{"x)y", "X Y"},
        KeyStringCase{"}[]", "+Shift ] -Shift [ ]"},
        KeyStringCase{"{ENTER 3}", "Enter Enter Enter"}, KeyStringCase{"{enter}", "Enter"},
        KeyStringCase{"{a}", "+Shift A -Shift"}, KeyStringCase{"{A 0}", "+Shift -Shift"},
        KeyStringCase{"{+}{~}{%}", "+Shift = -Shift +Shift ` -Shift +Shift 5 -Shift"},
        KeyStringCase{"{LEFT}", "Left"}, KeyStringCase{"{DEL 2}", "Del Del"},
        KeyStringCase{"{BACKSPACE}{BKSP}{BS}", "BS BS BS"}, KeyStringCase{"{CAPSLOCK}", "Caps"},
        KeyStringCase{"{F10}", "F10"}, KeyStringCase{"{TAB 65537}", "Tab"},
        // The name and the count share 20 characters: the "3" is dropped, the count is 0.
        KeyStringCase{"{TAB 00000000000000003}", ""}, KeyStringCase{"{{}", "+Shift [ -Shift"},
        KeyStringCase{"{{}a", "+Shift [ -Shift A"}, KeyStringCase{"{}}", "+Shift ] -Shift"},
        KeyStringCase{"{ENTER}}", "+Shift ] -Shift"},
        KeyStringCase{"+{ENTER}a", "+Shift Enter -Shift A"},
        KeyStringCase{"{XYZ}a", "A", true, {"Invalid Key Name"}},
        KeyStringCase{"{}", "", true, {"Invalid Key Name"}}, KeyStringCase{"{\xE9}a", "A"},
        KeyStringCase{"\xE9"
                      "a",
                      "A",
                      true,
                      {"Invalid KeyName"}},
        // A character without a key leaves the held Shift for the next key.
        KeyStringCase{"+\xE9"
                      "a",
                      "+Shift A -Shift",
                      true,
                      {"Invalid KeyName"}},
        KeyStringCase{"{ENTER", "", false, {"No Close"}},
        KeyStringCase{"a{ENTER", "A", false, {"No Close"}}, KeyStringCase{"", "", false},
        // No modifier stays pressed, whichever way the call ends.
        KeyStringCase{"+{ENTER", "+Shift -Shift", false, {"No Close"}},
        KeyStringCase{"^%(ab", "+Ctrl +Alt A B -Ctrl -Alt"}, KeyStringCase{"+(", "+Shift -Shift"}));

TEST_F(SendKeysFixture, RepeatCountThatIsNoNumberThrowsAfterReleasingModifiers) {
    // The count "x" throws std::invalid_argument, but only after the held Ctrl is released; "a"
    // has already been sent.
    EXPECT_THROW(interpreter.sendKeys("a^{TAB x}b", false), std::invalid_argument);
    EXPECT_EQ(describe(sink.events), describe(events("A +Ctrl -Ctrl")));
    sink.events.clear();
    // A count left empty after the space also throws, and the group's Shift is released first.
    EXPECT_THROW(interpreter.sendKeys("+({ENTER }", false), std::invalid_argument);
    EXPECT_EQ(describe(sink.events), describe(events("+Shift -Shift")));
}

TEST_F(SendKeysFixture, NumLockFlipsTheToggleWithoutEvents) {
    // NUMLOCK flips the layout's toggle instead of sending events; three more flips after the
    // first leave it off.
    EXPECT_TRUE(interpreter.sendKeys("{NUMLOCK}", false));
    EXPECT_TRUE(layout.numLockOn());
    EXPECT_TRUE(interpreter.sendKeys("{NUMLOCK 3}", false));
    EXPECT_FALSE(layout.numLockOn());
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(SendKeysFixture, EveryKeyNameIsFoundAndTheTableIsSorted) {
    // The table must hold 41 names in strictly ascending order, and each braced name must be
    // accepted and give one press and release of its code; for code 144 only acceptance is
    // checked.
    const auto table = SendKeysInterpreter::keyNameTable();
    ASSERT_EQ(table.size(), 41u);
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (k > 0) {
            EXPECT_LT(table[k - 1].name, table[k].name);
        }
        sink.events.clear();
        EXPECT_TRUE(interpreter.sendKeys("{" + std::string(table[k].name) + "}", false));
        if (table[k].code != 144) {
            ASSERT_EQ(sink.events.size(), 2u) << table[k].name;
            EXPECT_EQ(sink.events[0].code, table[k].code) << table[k].name;
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(SendKeysFixture, WaitModeLetsOwnWindowsProcessEachEvent) {
    // With wait on, each of the six events (press and release of A, then Shift, B, B, Shift) leads
    // to one input-processing call on the sink; with wait off the count stays at 6.
    interpreter.sendKeys("aB", true);
    EXPECT_EQ(sink.inputProcessingCount, 6);
    interpreter.sendKeys("aB", false);
    EXPECT_EQ(sink.inputProcessingCount, 6);
}

// A layout whose braces and tilde sit on the third level, as on German keyboards.
class ThirdLevelBracesLayout : public UsKeyboardLayout {
  public:
    // The ALTGR bit in the result marks a key reached with AltGr, which the interpreter holds
    // around the key.
    std::uint16_t keyForCharacter(char32_t character) override {
        switch (character) {
            case '{':
                return ALTGR | '7';
            case '}':
                return ALTGR | '0';
            case ']':
                return ALTGR | '9';
            case '~':
                return ALTGR | 0xBB;
            default:
                return UsKeyboardLayout::keyForCharacter(character);
        }
    }
};

TEST(SendKeysLayoutTest, BracesAreLookedUpInTheActiveLayout) {
    ThirdLevelBracesLayout layout;
    RecordingKeyEventSink sink;
    SendKeysInterpreter interpreter(layout, sink, [](std::string_view) {});
    // The braced escapes take the brace characters from the active layout, here AltGr+7 and
    // AltGr+0 rather than the US keys.
    EXPECT_TRUE(interpreter.sendKeys("{{}{}}", false));
    EXPECT_EQ(describe(sink.events), describe(events("+AltGr 7 -AltGr +AltGr 0 -AltGr")));
    sink.events.clear();
    // typeText sends "{~}" as three literal characters, each with its AltGr key.
    interpreter.typeText("{~}", false);
    EXPECT_EQ(describe(sink.events),
              describe(events("+AltGr 7 -AltGr +AltGr = -AltGr +AltGr 0 -AltGr")));
    // The group separator is Ctrl with the layout's "]", here on the third level.
    sink.events.clear();
    interpreter.typeText("\x1d", false);
    // Ctrl is released before AltGr, so releases follow the order of the presses.
    EXPECT_EQ(describe(sink.events), describe(events("+Ctrl +AltGr 9 -Ctrl -AltGr")));
}

struct LiteralCase {
    std::string text;
    std::string expectedEvents;
    std::vector<std::string> expectedMessages = {};
};

void PrintTo(const LiteralCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class LiteralTextTest : public SendKeysFixture,
                        public ::testing::WithParamInterface<LiteralCase> {};

// typeText returns nothing, so only the events and messages are checked.
TEST_P(LiteralTextTest, TypesEveryCharacterAsItself) {
    const LiteralCase& c = GetParam();
    interpreter.typeText(c.text, false);
    EXPECT_EQ(describe(sink.events), describe(events(c.expectedEvents)));
    EXPECT_EQ(messages, c.expectedMessages);
}

// Literal text sends + ~ ^ % ( ) and braces as their shifted US keys instead of acting on them;
// \r\n, \n and \r each give one Enter, \t gives Tab, and a two-byte UTF-8 sequence or a lone high
// byte each cost one message and no events.
INSTANTIATE_TEST_SUITE_P(
    BarcodeTexts, LiteralTextTest,
    ::testing::Values(
        LiteralCase{"12+34", "1 2 +Shift = -Shift 3 4"}, LiteralCase{"a~b", "A +Shift ` -Shift B"},
        LiteralCase{"^%()", "+Shift 6 -Shift +Shift 5 -Shift +Shift 9 -Shift +Shift 0 -Shift"},
        LiteralCase{"{ENTER}",
                    "+Shift [ -Shift +Shift E -Shift +Shift N -Shift +Shift T -Shift "
                    "+Shift E -Shift +Shift R -Shift +Shift ] -Shift"},
        LiteralCase{"{", "+Shift [ -Shift"},
        // The engine's escapes are typed as shown.
        LiteralCase{"~~~d065", "+Shift ` -Shift +Shift ` -Shift +Shift ` -Shift D 0 6 5"},
        // Line breaks between results are one Enter each, however they are written.
        LiteralCase{"12\r\n34\r\n", "1 2 Enter 3 4 Enter"},
        LiteralCase{"1\n2\r3", "1 Enter 2 Enter 3"}, LiteralCase{"a\tb", "A Tab B"},
        LiteralCase{"", ""}, LiteralCase{"a\xC3\xA9z", "A Z", {"Invalid KeyName"}},
        LiteralCase{"a\xE9z", "A Z", {"Invalid KeyName"}},
        // The group separator of GS1 data has no key: Ctrl+], as keyboard-wedge scanners
        // type it. Other control characters without a key are still refused one by one.
        LiteralCase{"01\x1d"
                    "10",
                    "0 1 +Ctrl ] -Ctrl 1 0"},
        LiteralCase{"\x1d\x1d", "+Ctrl ] -Ctrl +Ctrl ] -Ctrl"},
        LiteralCase{"a\x1e"
                    "b",
                    "A B",
                    {"Invalid KeyName"}}));

}  // namespace
}  // namespace vorlinde
