#pragma once

#include <chrono>
#include <cstdint>

namespace vorlinde {

// One keyboard event as the keystroke sender produces it.
struct KeyEvent {
    static constexpr std::uint32_t EXTENDED = 1;
    static constexpr std::uint32_t KEY_UP = 2;

    std::uint8_t code = 0;      // virtual-key code
    std::uint8_t scanCode = 0;  // from KeyboardLayout::scanCodeForKey
    std::uint32_t flags = 0;    // EXTENDED and KEY_UP

    bool operator==(const KeyEvent&) const = default;
};

// Where keyboard events go: the window system, or a recorder in tests.
class KeyEventSink {
  public:
    virtual ~KeyEventSink() = default;

    virtual void postKeyEvent(const KeyEvent& event) = 0;

    // Lets the calling program's own windows handle the keys posted so far (the sender's
    // wait mode).
    virtual void processOwnKeyboardInput() = 0;
    // Waits until the user has let go of every key, at most `limit`; typed while the
    // hotkey's Ctrl is still down, the first characters would arrive as shortcuts. True
    // when the keyboard was free in time; a sink that cannot tell does not wait.
    virtual bool waitForReleasedKeys(std::chrono::milliseconds limit) {
        (void)limit;
        return true;
    }
};

}  // namespace vorlinde
