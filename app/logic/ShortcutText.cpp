/*
 * Converts between the hotkey number (a key code in the bits of KEY_MASK, OR-ed with the SHIFT,
 * CTRL, ALT and SUPER flags) and its stored text. keyName gives each key code its name, format
 * puts modifier prefixes before that name, and parse reverses format: it strips prefixes with
 * removeModifier and then searches the names for the rest.
 */
#include "app/logic/ShortcutText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vorlinde {
namespace {

// Keys outside the fixed names carry the X keysym name, the name this desktop gives them.
constexpr std::array<std::pair<int, std::string_view>, 20> SYSTEM_KEY_NAMES{{
    {19, "Pause"},        {44, "Print"},         {106, "KP_Multiply"}, {107, "KP_Add"},
    {109, "KP_Subtract"}, {110, "KP_Decimal"},   {111, "KP_Divide"},   {145, "Scroll_Lock"},
    {186, "semicolon"},   {187, "equal"},        {188, "comma"},       {189, "minus"},
    {190, "period"},      {191, "slash"},        {192, "grave"},       {219, "bracketleft"},
    {220, "backslash"},   {221, "bracketright"}, {222, "apostrophe"},  {226, "less"},
}};

// Indexed by key code minus 32, so codes 32 to 40 map in order from "Space" to "Down"; keyName
// range-checks before it indexes.
constexpr std::array<std::string_view, 9> NAVIGATION_NAMES{"Space", "PgUp", "PgDn",  "End", "Home",
                                                           "Left",  "Up",   "Right", "Down"};

// The highest code a name is looked up for when parsing.
constexpr int LAST_KEY_CODE = 255;

// Compares by length first, then character by character through tolower, so "pgup" matches "PgUp".
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char is needed because std::tolower is undefined for
               // negative values other than EOF, which plain char can hold.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only moves `text` past the prefix when it matches; on failure `text` is left as it was, so the
// caller can try the next prefix.
bool removePrefix(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !equalsIgnoringCase(text.substr(0, prefix.size()), prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// Removes one leading modifier and returns its flag, or 0 when none leads.
int removeModifier(std::string_view& text) {
    // parse calls this in a loop, so the order of the checks only decides which flag one call
    // returns; "ctrl+^Shift+" still yields CTRL and SHIFT.
    if (removePrefix(text, "Shift+")) {
        return ShortcutText::SHIFT;
    }
    if (removePrefix(text, "^") || removePrefix(text, "Ctrl+")) {
        return ShortcutText::CTRL;
    }
    if (removePrefix(text, "Alt+")) {
        return ShortcutText::ALT;
    }
    if (removePrefix(text, "Super+") || removePrefix(text, "Meta+")) {
        return ShortcutText::SUPER;
    }
    return 0;
}

}  // namespace

std::string ShortcutText::keyName(int keyCode) {
    switch (keyCode) {
        case 8:
            return "BkSp";
        case 9:
            return "Tab";
        case 13:
            return "Enter";
        case 27:
            return "Esc";
        case 45:
            return "Ins";
        case 46:
            return "Del";
        default:
            break;
    }
    // For example, 33 gives index 1, "PgUp".
    if (keyCode >= 32 && keyCode <= 40) {
        return std::string(NAVIGATION_NAMES[static_cast<std::size_t>(keyCode - 32)]);
    }
    // Digit and letter key codes equal their ASCII characters, so 'B' (66) is named "B".
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) {
        return std::string(1, static_cast<char>(keyCode));
    }
    // Codes 96 to 105 get the same names "0" to "9" as the digit keys.
    if (keyCode >= 96 && keyCode <= 105) {
        return std::string(1, static_cast<char>('0' + keyCode - 96));
    }
    // F1 to F24; for example, 116 gives "F5".
    if (keyCode >= 112 && keyCode <= 135) {
        return "F" + std::to_string(keyCode - 111);
    }
    const auto known =
        std::find_if(SYSTEM_KEY_NAMES.begin(), SYSTEM_KEY_NAMES.end(),
                     [keyCode](const auto& entry) { return entry.first == keyCode; });
    return known == SYSTEM_KEY_NAMES.end() ? std::string() : std::string(known->second);
}

// The prefixes always come out in the order Shift, Ctrl, Alt, Super. For example, DEFAULT_SHORTCUT
// gives "Ctrl+Alt+B".
std::string ShortcutText::format(int shortcut) {
    const std::string name = keyName(keyCode(shortcut));
    if (name.empty()) {
        return {};
    }
    std::string text;
    if (shortcut & SHIFT) {
        text += "Shift+";
    }
    if (shortcut & CTRL) {
        text += "Ctrl+";
    }
    if (shortcut & ALT) {
        text += "Alt+";
    }
    if (shortcut & SUPER) {
        text += "Super+";
    }
    return text + name;
}

int ShortcutText::parse(std::string_view text) {
    int flags = 0;
    // Repeated prefixes just OR the same flag again. For example, "^alt+f5" strips CTRL, then ALT,
    // and leaves "f5".
    while (const int flag = removeModifier(text)) {
        flags |= flag;
    }
    // Text made only of prefixes, such as "Ctrl+", names no key.
    if (text.empty()) {
        return 0;
    }
    // The first code whose name matches wins, so keypad digits load as the digit keys.
    for (int code = 8; code <= LAST_KEY_CODE; ++code) {
        const std::string name = keyName(code);
        if (!name.empty() && equalsIgnoringCase(name, text)) {
            return code | flags;
        }
    }
    return 0;
}

}  // namespace vorlinde
