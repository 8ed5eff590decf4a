#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/KeyboardLayout.h"

namespace vorlinde {

// The keyboard layout and group active on an X server when the object is made, read
// through XKB. A character on the layout is typed at the level that gives it (plain,
// Shift, AltGr or Shift+AltGr), allowing for the locked modifiers (Caps Lock). A
// character that no key gives is typed through a spare keycode, mapped to it for the
// time of the typing and given back afterwards.
//
// Virtual-key codes are handed out per key: letters and digits get their usual codes,
// named keys (Enter, the arrows, F1 ...) theirs, other keys a free code. The scan code of
// an event is the X keycode to press.
class X11KeyboardLayout : public KeyboardLayout {
  public:
    // How long a spare keycode keeps its temporary symbol after the last event that used
    // it: the target program looks the symbol up when it handles the event, which may be
    // later than the event's arrival; given back too soon, the character is lost.
    static constexpr std::chrono::milliseconds SPARE_KEY_HOLD_TIME{500};

    explicit X11KeyboardLayout(Display* display);
    // Gives back the spare keycodes (after SPARE_KEY_HOLD_TIME).
    ~X11KeyboardLayout() override;
    X11KeyboardLayout(const X11KeyboardLayout&) = delete;
    X11KeyboardLayout& operator=(const X11KeyboardLayout&) = delete;

    std::uint16_t keyForCharacter(char32_t character) override;
    std::uint8_t scanCodeForKey(std::uint8_t code) override;
    bool numLockOn() const override;
    void setNumLock(bool on) override;

    // Waits SPARE_KEY_HOLD_TIME, then restores the spare keycodes in use, if any.
    void restoreSpareKeycodes();

  private:
    struct XkbDescDeleter {
        void operator()(XkbDescPtr description) const;
    };
    struct KeyPosition {
        KeyCode keycode;
        std::uint16_t shiftState;
    };

    std::optional<KeyPosition> findOnLayout(KeySym keysym) const;
    int levelOf(KeyCode keycode, int group, unsigned int modifiers) const;
    int groupOf(KeyCode keycode) const;
    KeySym plainKeysym(KeyCode keycode) const;
    std::uint8_t codeForKeycode(KeyCode keycode);
    std::uint8_t freeCode();
    KeyCode keycodeForNamedCode(std::uint8_t code);
    KeyCode spareKeycodeFor(KeySym keysym);
    void bind(std::uint8_t code, KeyCode keycode);

    Display* display_;
    std::unique_ptr<XkbDescRec, XkbDescDeleter> keymap_;
    int group_ = 0;
    unsigned int lockedModifiers_ = 0;
    unsigned int levelThreeMask_ = 0;
    unsigned int numLockMask_ = 0;
    std::array<KeyCode, 256> keycodeOfCode_{};
    std::array<std::uint8_t, 256> codeOfKeycode_{};
    std::vector<KeyCode> freeSpareKeycodes_;
    std::map<KeySym, KeyCode> spareKeycodesInUse_;
};

}  // namespace vorlinde
