/*
 * Converts between Qt key combinations and the integer shortcut of ShortcutText: a key code ORed
 * with ShortcutText's SHIFT, CTRL, ALT and SUPER flags. Letters, digits, keypad digits and
 * function keys are derived by arithmetic, and other keys go through KEY_TABLE in both directions.
 * Qt's keypad modifier chooses between keypad and main-keyboard codes that Qt names with the same
 * key.
 */
#include "app/logic/ShortcutKeys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/logic/ShortcutText.h"

namespace vorlinde {
namespace {

// Keys whose code is not derived from a range of letters, digits or function keys.
constexpr std::array<std::pair<int, Qt::Key>, 36> KEY_TABLE{{
    {8, Qt::Key_Backspace},     {9, Qt::Key_Tab},          {13, Qt::Key_Return},
    {19, Qt::Key_Pause},        {27, Qt::Key_Escape},      {32, Qt::Key_Space},
    {33, Qt::Key_PageUp},       {34, Qt::Key_PageDown},    {35, Qt::Key_End},
    {36, Qt::Key_Home},         {37, Qt::Key_Left},        {38, Qt::Key_Up},
    {39, Qt::Key_Right},        {40, Qt::Key_Down},        {44, Qt::Key_Print},
    {45, Qt::Key_Insert},       {46, Qt::Key_Delete},      {106, Qt::Key_Asterisk},
    {107, Qt::Key_Plus},        {109, Qt::Key_Minus},      {110, Qt::Key_Period},
    {111, Qt::Key_Slash},       {145, Qt::Key_ScrollLock}, {186, Qt::Key_Semicolon},
    {187, Qt::Key_Equal},       {188, Qt::Key_Comma},      {189, Qt::Key_Minus},
    {190, Qt::Key_Period},      {191, Qt::Key_Slash},      {192, Qt::Key_QuoteLeft},
    {219, Qt::Key_BracketLeft}, {220, Qt::Key_Backslash},  {221, Qt::Key_BracketRight},
    {222, Qt::Key_Apostrophe},  {226, Qt::Key_Less},       {13, Qt::Key_Enter},
}};

// Codes 106 to 111 are keys of the numeric keypad.
bool isKeypadCode(int code) {
    // Codes 96 to 105, the keypad digits, count as keypad codes too, so toQt marks them with the
    // keypad modifier.
    return code >= 96 && code <= 111;
}

}  // namespace

int ShortcutKeys::fromQt(QKeyCombination combination) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const int code = keyCodeFromQt(combination.key(), modifiers & Qt::KeypadModifier);
    // A key that maps to no code, or whose code has no name in ShortcutText, gives 0, which is the
    // shortcut value for none.
    if (code == 0 || ShortcutText::keyName(code).empty()) {
        return 0;
    }
    int shortcut = code;
    if (modifiers & Qt::ShiftModifier) {
        shortcut |= ShortcutText::SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        shortcut |= ShortcutText::CTRL;
    }
    if (modifiers & Qt::AltModifier) {
        shortcut |= ShortcutText::ALT;
    }
    if (modifiers & Qt::MetaModifier) {
        shortcut |= ShortcutText::SUPER;
    }
    return shortcut;
}

QKeyCombination ShortcutKeys::toQt(int shortcut) {
    const int code = ShortcutText::keyCode(shortcut);
    Qt::KeyboardModifiers modifiers;
    if (shortcut & ShortcutText::SHIFT) {
        modifiers |= Qt::ShiftModifier;
    }
    if (shortcut & ShortcutText::CTRL) {
        modifiers |= Qt::ControlModifier;
    }
    if (shortcut & ShortcutText::ALT) {
        modifiers |= Qt::AltModifier;
    }
    if (shortcut & ShortcutText::SUPER) {
        modifiers |= Qt::MetaModifier;
    }
    // The keypad flag is derived from the code, because the shortcut itself has no bit for it.
    if (isKeypadCode(code)) {
        modifiers |= Qt::KeypadModifier;
    }
    return QKeyCombination(modifiers, qtKeyFromKeyCode(code));
}

int ShortcutKeys::keyCodeFromQt(Qt::Key key, bool keypad) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter keys are consecutive, so Key_C gives 'C', which is 67.
        return 'A' + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // With the keypad modifier, digit 7 gives 103 instead of '7', which is 55.
        return keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Key_F1 to Key_F24 give 112 to 135.
        return 112 + (key - Qt::Key_F1);
    }
    // The keypad's operators and the main keyboard's punctuation share Qt keys.
    for (const auto& [code, qtKey] : KEY_TABLE) {
        // Key_Minus gives 109 from the keypad and 189 otherwise, and Key_Return gives 13.
        if (qtKey == key && isKeypadCode(code) == keypad) {
            return code;
        }
    }
    // A key listed only on one side still maps: Key_Asterisk without the keypad modifier falls
    // back to 106, and Key_Enter from the keypad falls back to 13.
    const auto any = std::find_if(KEY_TABLE.begin(), KEY_TABLE.end(),
                                  [key](const auto& entry) { return entry.second == key; });
    return any == KEY_TABLE.end() ? 0 : any->first;
}

Qt::Key ShortcutKeys::qtKeyFromKeyCode(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z') {
        return static_cast<Qt::Key>(Qt::Key_A + (keyCode - 'A'));
    }
    if (keyCode >= '0' && keyCode <= '9') {
        return static_cast<Qt::Key>(Qt::Key_0 + (keyCode - '0'));
    }
    if (keyCode >= 96 && keyCode <= 105) {
        // Keypad digits map back to Qt's plain digit keys; the keypad modifier that toQt sets
        // tells the two apart.
        return static_cast<Qt::Key>(Qt::Key_0 + (keyCode - 96));
    }
    if (keyCode >= 112 && keyCode <= 135) {
        return static_cast<Qt::Key>(Qt::Key_F1 + (keyCode - 112));
    }
    const auto known =
        std::find_if(KEY_TABLE.begin(), KEY_TABLE.end(),
                     [keyCode](const auto& entry) { return entry.first == keyCode; });
    // The first entry for a code wins, so 13 returns Key_Return, not Key_Enter. Codes that are not
    // listed give Key_unknown.
    return known == KEY_TABLE.end() ? Qt::Key_unknown : known->second;
}

}  // namespace vorlinde
