/*
 * Turns key strings and plain texts into key-down and key-up events posted to the sink, taking
 * keys and scan codes from the keyboard layout. sendKeys resets the state, checks the length and
 * walks the string through interpretKeyString, which hands each part to holdModifier,
 * typeCharacter or typeBraceForm. typeText decodes UTF-8 and types each character. Both paths end
 * in typeKey and pressKey, which post through postKeyEvent. The held-modifier and parenthesis
 * flags live for one call, and clearState resets them at the start of the next.
 */
#include "app/logic/SendKeysInterpreter.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/EngineUtil.h"

namespace vorlinde {
namespace {

// These are the Windows virtual-key codes; the low byte of a layout key is such a code.
constexpr std::uint8_t VK_RETURN = 13;
constexpr std::uint8_t VK_SHIFT = 16;
constexpr std::uint8_t VK_CONTROL = 17;
constexpr std::uint8_t VK_MENU = 18;
constexpr std::uint8_t VK_NUMLOCK = 144;

// Key names and their repeat count share this many characters; the rest is dropped.
constexpr std::size_t KEY_NAME_CAPACITY = 20;

// lookupKeyName finds names here by binary search, so the table must stay sorted in byte order:
// "F1" < "F10" < "F16" < "F2", and "BREAK" < "BS". A name added out of place breaks lookups around
// it.
constexpr std::array<SendKeysInterpreter::KeyName, 41> KEY_NAMES{{
    {"BACKSPACE", 8}, {"BKSP", 8},   {"BREAK", 3},   {"BS", 8},           {"CAPSLOCK", 20},
    {"CLEAR", 12},    {"DEL", 46},   {"DELETE", 46}, {"DOWN", 40},        {"END", 35},
    {"ENTER", 13},    {"ESC", 27},   {"ESCAPE", 27}, {"F1", 112},         {"F10", 121},
    {"F11", 122},     {"F12", 123},  {"F13", 124},   {"F14", 125},        {"F15", 126},
    {"F16", 127},     {"F2", 113},   {"F3", 114},    {"F4", 115},         {"F5", 116},
    {"F6", 117},      {"F7", 118},   {"F8", 119},    {"F9", 120},         {"HELP", 47},
    {"HOME", 36},     {"INS", 45},   {"LEFT", 37},   {"NUMLOCK", 144},    {"PGDN", 34},
    {"PGUP", 33},     {"PRTSC", 42}, {"RIGHT", 39},  {"SCROLLLOCK", 145}, {"TAB", 9},
    {"UP", 38},
}};

// PgUp, PgDn, End, Home, the arrows, Ins and Del sit outside the main block of a PC
// keyboard and are announced as extended keys.
bool isExtendedKey(std::uint8_t code) {
    return (code >= 33 && code <= 40) || code == 45 || code == 46;
}

// Only ASCII a to z change. Other bytes, including those of multi-byte UTF-8, pass through
// unchanged, so such names fail the table lookup.
char foldToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Decodes one character at `index` and advances it. Bytes that do not start a
// well-formed UTF-8 sequence stand for the Latin-1 character of the same value.
char32_t nextCharacter(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    int length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    }
    // A sequence cut off by the end of the text, such as a lone 0xE9, gives that byte as U+00E9
    // and advances by one.
    if (length == 0 || index + length > text.size()) {
        ++index;
        return lead;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[index + k]);
        if ((next & 0xC0) != 0x80) {
            ++index;
            return lead;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong three- and four-byte forms, values past U+10FFFF and surrogate halves are rejected
    // in the same way. Only the lead byte is consumed, so the following bytes are read again as
    // characters of their own.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++index;
        return lead;
    }
    index += length;
    return value;
}

}  // namespace

SendKeysInterpreter::SendKeysInterpreter(KeyboardLayout& keyboardLayout, KeyEventSink& eventSink,
                                         MessageBox messageBox)
    : layout(keyboardLayout), sink(eventSink), showMessage(std::move(messageBox)) {}

std::span<const SendKeysInterpreter::KeyName> SendKeysInterpreter::keyNameTable() {
    return KEY_NAMES;
}

bool SendKeysInterpreter::sendKeys(std::string_view keyString, bool wait) {
    // The state is reset even for strings that are then refused, so flags from an earlier call
    // never carry over.
    clearState(wait);
    if (keyString.empty()) {
        return false;
    }
    if (keyString.size() > MAX_KEY_STRING_LENGTH) {
        showMessage(TOO_LONG);
        return false;
    }
    // A repeat count that throws leaves modifiers down; they are released before the exception
    // propagates.
    try {
        const bool complete = interpretKeyString(keyString);
        releaseEveryModifier();
        return complete;
    } catch (...) {
        releaseEveryModifier();
        throw;
    }
}

void SendKeysInterpreter::typeText(std::string_view text, bool wait) {
    clearState(wait);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            // CR LF, a lone CR and a lone LF are one line break each.
            const bool crLf = text.substr(i, 2) == "\r\n";
            pressKey(VK_RETURN, 1, true);
            i += crLf ? 2 : 1;
            continue;
        }
        typeCharacter(nextCharacter(text, i));
    }
}

bool SendKeysInterpreter::interpretKeyString(std::string_view keyString) {
    std::size_t i = 0;
    while (i < keyString.size()) {
        // Key-string bytes are not decoded as UTF-8: each byte that is not special is typed as the
        // Latin-1 character of its value.
        switch (keyString[i]) {
            case '+':
                // A modifier prefix posts only a key-down. The key-up comes from releaseModifiers
                // after the next key, or after ")" for a group.
                holdModifier(shiftHeld, VK_SHIFT);
                break;
            case '^':
                holdModifier(ctrlHeld, VK_CONTROL);
                break;
            case '%':
                holdModifier(altHeld, VK_MENU);
                break;
            case '(':
                inParentheses = true;
                break;
            case ')':
                inParentheses = false;
                releaseModifiers();
                break;
            case '~':
                pressKey(VK_RETURN, 1, true);
                releaseModifiers();
                break;
            case '{':
                // typeBraceForm already returns the index past the form, so the shared ++i is
                // skipped.
                i = typeBraceForm(keyString, i);
                if (i == std::string_view::npos) {
                    return false;
                }
                continue;
            default:
                typeCharacter(static_cast<unsigned char>(keyString[i]));
                break;
        }
        ++i;
    }
    return true;
}

void SendKeysInterpreter::holdModifier(bool& held, std::uint8_t code) {
    held = true;
    pressKey(code, 1, false);
}

// A character without a key leaves the held modifiers for the next key.
void SendKeysInterpreter::typeCharacter(char32_t character) {
    const std::uint16_t key = keyForCharacter(character);
    if (key == KeyboardLayout::NO_KEY) {
        showMessage(INVALID_CHARACTER);
        return;
    }
    typeKey(key, 1);
    releaseModifiers();
}

// No layout has a key for the group separator between GS1 fields. Terminals read Ctrl+] as
// that character, and keyboard-wedge scanners type it so: the control form of "]" wherever
// the layout has "]".
std::uint16_t SendKeysInterpreter::keyForCharacter(char32_t character) {
    // The Ctrl+] route is taken only for a group separator that the layout itself cannot type. If
    // "]" is key K, the result is K | CTRL, and typeKey wraps that one key in Ctrl down and Ctrl
    // up.
    const std::uint16_t key = layout.keyForCharacter(character);
    if (key != KeyboardLayout::NO_KEY || character != GROUP_SEPARATOR) {
        return key;
    }
    const std::uint16_t bracket = layout.keyForCharacter(GROUP_SEPARATOR_BASE);
    if (bracket == KeyboardLayout::NO_KEY) {
        return KeyboardLayout::NO_KEY;
    }
    return static_cast<std::uint16_t>(bracket | KeyboardLayout::CTRL);
}

std::size_t SendKeysInterpreter::typeBraceForm(std::string_view keyString, std::size_t start) {
    if (start + 1 < keyString.size() && keyString[start + 1] == '{') {
        // "{{}": a left brace; the character after the second brace is skipped.
        typeCharacter('{');
        return start + 3;
    }
    std::string nameAndCount;
    std::size_t i = start + 1;
    // The scan runs on to the closing brace even past the capacity, so an over-long name is cut
    // but the form still ends at its brace. For example, "{enter 3}" collects "ENTER 3".
    for (; i < keyString.size() && keyString[i] != '}'; ++i) {
        if (nameAndCount.size() < KEY_NAME_CAPACITY) {
            nameAndCount.push_back(foldToUpper(keyString[i]));
        }
    }
    if (i == keyString.size()) {
        showMessage(NO_CLOSE);
        return std::string_view::npos;
    }
    ++i;
    // For "{}}": no name is collected, i stops at index 1, steps to 2, finds the second "}" and
    // types it, and the function returns 3.
    if (i < keyString.size() && keyString[i] == '}') {
        // "{}}" and "{NAME}}": a right brace, whatever the name was.
        typeCharacter('}');
        return i + 1;
    }
    typeNamedKey(nameAndCount);
    return i;
}

void SendKeysInterpreter::typeNamedKey(std::string_view nameAndCount) {
    std::string_view name = nameAndCount;
    std::uint16_t count = 1;
    // Only the first blank splits the text: "{LEFT 5}" gives the name "LEFT" and a count of 5.
    // Without a blank the count is 1.
    if (const std::size_t blank = nameAndCount.find(' '); blank != std::string_view::npos) {
        name = nameAndCount.substr(0, blank);
        count = static_cast<std::uint16_t>(parseInteger(nameAndCount.substr(blank + 1)));
    }
    // A one-character name is looked up as a character of the layout, and any longer name in
    // KEY_NAMES. Table codes carry no modifier bits, so typeKey presses the key alone.
    const std::uint16_t key = name.size() == 1
                                  ? layout.keyForCharacter(static_cast<unsigned char>(name[0]))
                                  : lookupKeyName(name);
    // An unknown key leaves the held modifiers for the next key, as typeCharacter does.
    if (key == KeyboardLayout::NO_KEY) {
        return;
    }
    typeKey(key, count);
    releaseModifiers();
}

void SendKeysInterpreter::postKeyEvent(std::uint8_t code, std::uint8_t scanCode,
                                       std::uint32_t flags) {
    sink.postKeyEvent(KeyEvent{code, scanCode, flags});
    // With wait set, the sink is asked to process this program's own keyboard input after every
    // event, key-downs and key-ups alike.
    if (waitForInput) {
        sink.processOwnKeyboardInput();
    }
}

void SendKeysInterpreter::pressKey(std::uint8_t code, std::uint16_t count, bool withRelease) {
    // The count does not apply here: "{NUMLOCK 3}" toggles once.
    if (code == VK_NUMLOCK) {
        // NumLock is switched in the keyboard state rather than pressed.
        layout.setNumLock(!layout.numLockOn());
        return;
    }
    const std::uint8_t scanCode = layout.scanCodeForKey(code);
    const std::uint32_t extended = isExtendedKey(code) ? KeyEvent::EXTENDED : 0;
    for (std::uint16_t k = 0; k < count; ++k) {
        postKeyEvent(code, scanCode, extended);
        if (withRelease) {
            postKeyEvent(code, scanCode, extended | KeyEvent::KEY_UP);
        }
    }
}

void SendKeysInterpreter::releaseKey(std::uint8_t code) {
    postKeyEvent(code, layout.scanCodeForKey(code), KeyEvent::KEY_UP);
}

void SendKeysInterpreter::typeKey(std::uint16_t key, std::uint16_t count) {
    // The low byte is the virtual-key code, and the high bits are the modifiers the layout needs.
    // They go down before the key and come up after it, so a shifted letter is Shift down, letter
    // down, letter up, Shift up.
    const bool shift = (key & KeyboardLayout::SHIFT) != 0;
    const bool ctrl = (key & KeyboardLayout::CTRL) != 0;
    const bool alt = (key & KeyboardLayout::ALT) != 0;
    const bool altGr = (key & KeyboardLayout::ALTGR) != 0;
    if (shift) {
        pressKey(VK_SHIFT, 1, false);
    }
    if (ctrl) {
        pressKey(VK_CONTROL, 1, false);
    }
    if (alt) {
        pressKey(VK_MENU, 1, false);
    }
    if (altGr) {
        pressKey(KeyboardLayout::ALTGR_KEY, 1, false);
    }
    pressKey(static_cast<std::uint8_t>(key & 0xFF), count, true);
    if (shift) {
        releaseKey(VK_SHIFT);
    }
    if (ctrl) {
        releaseKey(VK_CONTROL);
    }
    if (alt) {
        releaseKey(VK_MENU);
    }
    if (altGr) {
        releaseKey(KeyboardLayout::ALTGR_KEY);
    }
}

void SendKeysInterpreter::releaseModifiers() {
    // Inside a group, the prefix modifiers stay down across keys until ")" or the end of the call.
    if (inParentheses) {
        return;
    }
    if (shiftHeld) {
        releaseKey(VK_SHIFT);
    }
    if (ctrlHeld) {
        releaseKey(VK_CONTROL);
    }
    if (altHeld) {
        releaseKey(VK_MENU);
    }
    shiftHeld = false;
    ctrlHeld = false;
    altHeld = false;
}

// Every way out of SendKeys ends here, including an unclosed "(", a missing "}" and a bad
// repeat count, so that no modifier stays pressed in the user's session.
void SendKeysInterpreter::releaseEveryModifier() {
    inParentheses = false;
    releaseModifiers();
}

std::uint16_t SendKeysInterpreter::lookupKeyName(std::string_view name) {
    // An exact match is required: "ENTE" has "ENTER" as its lower bound but is refused.
    const auto entry = std::lower_bound(
        KEY_NAMES.begin(), KEY_NAMES.end(), name,
        [](const KeyName& candidate, std::string_view wanted) { return candidate.name < wanted; });
    if (entry == KEY_NAMES.end() || entry->name != name) {
        showMessage(INVALID_KEY_NAME);
        return KeyboardLayout::NO_KEY;
    }
    return entry->code;
}

void SendKeysInterpreter::clearState(bool wait) {
    waitForInput = wait;
    inParentheses = false;
    shiftHeld = false;
    ctrlHeld = false;
    altHeld = false;
}

}  // namespace vorlinde
