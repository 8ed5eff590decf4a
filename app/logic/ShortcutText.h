#pragma once

#include <string>
#include <string_view>

namespace vorlinde {

// The screenshot hotkey as one number: a virtual-key code in the low bits plus modifier
// flags, and its stored text such as "Shift+Ctrl+F5".
class ShortcutText {
  public:
    static constexpr int SHIFT = 0x2000;
    static constexpr int CTRL = 0x4000;
    static constexpr int ALT = 0x8000;
    // Above the older flags, so that every value stored before it means what it meant.
    static constexpr int SUPER = 0x10000;
    static constexpr int KEY_MASK = 0x1FFF;
    // Ctrl+Alt+B: no common program uses it, so grabbing it for the whole desktop takes
    // nothing from the user (Ctrl+W, the old choice, closed no tab while we ran).
    static constexpr int DEFAULT_SHORTCUT = CTRL | ALT | 'B';

    // The key's name without modifiers ("F5", "PgUp", "W"); empty when the key has none.
    static std::string keyName(int keyCode);

    // "Shift+", "Ctrl+", "Alt+", "Super+" as they apply, then the key's name. Empty, without
    // prefixes, when the key has no name.
    static std::string format(int shortcut);

    // The reverse of format: prefixes in any order and case, "^" for Ctrl, "Meta+" (Qt's
    // name) for Super. 0 (no hotkey) when no key is left or the rest names no key.
    static int parse(std::string_view text);

    static int keyCode(int shortcut) { return shortcut & KEY_MASK; }
    static int modifiers(int shortcut) { return shortcut & (SHIFT | CTRL | ALT | SUPER); }
};

}  // namespace vorlinde
