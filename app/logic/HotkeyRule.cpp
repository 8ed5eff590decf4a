/*
 * Decides from a shortcut's modifier bits and key code whether it may be the hotkey, and words the
 * refusal with ShortcutText.
 */
#include "app/logic/HotkeyRule.h"

#include "app/logic/ShortcutText.h"

namespace vorlinde {
namespace {

constexpr int PRINT = 44;
constexpr int F1 = 112;
constexpr int F24 = 135;

}  // namespace

std::string HotkeyRule::refusal(int shortcut) {
    constexpr int commandModifiers = ShortcutText::CTRL | ShortcutText::ALT | ShortcutText::SUPER;
    // Shift is not among these modifiers, so Shift+5 is refused, while Print or F1 to F24 pass
    // with or without Shift.
    if (shortcut == 0 || (shortcut & commandModifiers) != 0 ||
        typesNothing(ShortcutText::keyCode(shortcut))) {
        return {};
    }
    return ShortcutText::format(shortcut) +
           " would be taken from every program. Add Ctrl, Alt or Super, or use a function "
           "key or Print.";
}

bool HotkeyRule::typesNothing(int keyCode) {
    return keyCode == PRINT || (keyCode >= F1 && keyCode <= F24);
}

}  // namespace vorlinde
