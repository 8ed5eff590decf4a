#pragma once

#include <cstdint>

namespace vorlinde {

// The active keyboard layout as the keystroke sender sees it. Keys are named by Windows
// virtual-key codes (VK_RETURN = 13, 'A' = 65, ...), the vocabulary of the key-string
// language; each implementation maps them onto its own keys.
class KeyboardLayout {
  public:
    // Shift-state bits in the high byte of a key code with shift state.
    static constexpr std::uint16_t SHIFT = 0x0100;
    static constexpr std::uint16_t CTRL = 0x0200;
    static constexpr std::uint16_t ALT = 0x0400;
    // The third level of layouts that have one (the right Alt key on most of them), kept
    // apart from Ctrl+Alt because X servers do not treat the two as the same.
    static constexpr std::uint16_t ALTGR = 0x0800;
    // No key of the layout produces the character.
    static constexpr std::uint16_t NO_KEY = 0xFFFF;

    // The virtual-key code used for the third-level shift key (VK_RMENU).
    static constexpr std::uint8_t ALTGR_KEY = 165;

    virtual ~KeyboardLayout() = default;

    // The key and the shift state that type `character` (a Unicode code point), or NO_KEY.
    virtual std::uint16_t keyForCharacter(char32_t character) = 0;

    // The scan code that goes with a virtual-key code in keyboard events; 0 when unknown.
    virtual std::uint8_t scanCodeForKey(std::uint8_t code) = 0;

    virtual bool numLockOn() const = 0;
    virtual void setNumLock(bool on) = 0;
};

}  // namespace vorlinde
