#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/KeyEventSink.h"
#include "platform/KeyboardLayout.h"

namespace vorlinde {

// Turns texts into keyboard events, as a hardware scanner types into a program.
//
// `SendKeys` reads the key-string language: "+", "^" and "%" hold Shift, Ctrl and Alt for
// the next key, "(" and ")" extend the hold over a group, "~" is Enter, and braces name
// keys with an optional repeat count ("{LEFT}", "{ENTER 3}", "{a}", "{{}", "{}}").
// `typeText` types a text exactly as it reads, every character as itself and each line
// break as one Enter; decoded barcode texts go through it. The group separator (character
// 29), which has no key, is typed as Ctrl+].
//
// Whichever way a call ends, no modifier key stays pressed.
class SendKeysInterpreter {
  public:
    // Shows one of the messages below in a box captioned MESSAGE_CAPTION.
    using MessageBox = std::function<void(std::string_view message)>;

    static constexpr std::string_view MESSAGE_CAPTION = "SendKeys";
    static constexpr std::string_view INVALID_KEY_NAME = "Invalid Key Name";
    static constexpr std::string_view INVALID_CHARACTER = "Invalid KeyName";
    static constexpr std::string_view NO_CLOSE = "No Close";
    static constexpr std::string_view TOO_LONG = "Key string too long";
    // Longer key strings are refused whole, before any event: with repeat counts of up to
    // 65535 per brace form, a crafted string of a few megabytes would type for days.
    static constexpr std::size_t MAX_KEY_STRING_LENGTH = 65536;
    static constexpr char32_t GROUP_SEPARATOR = 29;
    // The character whose key, with Ctrl, types the group separator.
    static constexpr char32_t GROUP_SEPARATOR_BASE = ']';

    struct KeyName {
        std::string_view name;
        std::uint8_t code;
    };

    SendKeysInterpreter(KeyboardLayout& layout, KeyEventSink& sink, MessageBox showMessage);

    // True when the whole key string was processed; false for an empty string, for one
    // longer than MAX_KEY_STRING_LENGTH (no events) and for an unclosed brace. A repeat count that
    // is not a whole number throws std::invalid_argument (or std::out_of_range), after the held
    // modifiers are released.
    bool sendKeys(std::string_view keyString, bool wait);

    // Types `text` (UTF-8; bytes that are not UTF-8 count as Latin-1) literally.
    void typeText(std::string_view text, bool wait);

    // The key names of the brace form, sorted by name in byte order.
    static std::span<const KeyName> keyNameTable();

  private:
    void postKeyEvent(std::uint8_t code, std::uint8_t scanCode, std::uint32_t flags);
    void pressKey(std::uint8_t code, std::uint16_t count, bool withRelease);
    void releaseKey(std::uint8_t code);
    void typeKey(std::uint16_t key, std::uint16_t count);
    void releaseModifiers();
    void releaseEveryModifier();
    std::uint16_t lookupKeyName(std::string_view name);

    bool interpretKeyString(std::string_view keyString);
    void holdModifier(bool& held, std::uint8_t code);
    void typeCharacter(char32_t character);
    std::uint16_t keyForCharacter(char32_t character);
    // Handles the brace form that starts at `start`; returns the index after it, or
    // std::string_view::npos when the brace is never closed.
    std::size_t typeBraceForm(std::string_view keyString, std::size_t start);
    void typeNamedKey(std::string_view nameAndCount);
    void clearState(bool wait);

    KeyboardLayout& layout;
    KeyEventSink& sink;
    MessageBox showMessage;

    bool waitForInput = false;
    bool inParentheses = false;
    bool shiftHeld = false;
    bool ctrlHeld = false;
    bool altHeld = false;
};

}  // namespace vorlinde
