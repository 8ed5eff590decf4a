#include "app/logic/HotkeyRule.h"

#include "app/logic/ShortcutText.h"

namespace vorlinde {
namespace {

constexpr int PRINT = 44;
constexpr int F1 = 112;
constexpr int F24 = 135;

}  // namespace

std::string HotkeyRule::refusal(int shortcut) {
    if (shortcut == 0 || (shortcut & (ShortcutText::CTRL | ShortcutText::ALT)) != 0 ||
        typesNothing(ShortcutText::keyCode(shortcut))) {
        return {};
    }
    return ShortcutText::format(shortcut) +
           " would be taken from every program. Add Ctrl or Alt, or use a function key or "
           "Print.";
}

bool HotkeyRule::typesNothing(int keyCode) {
    return keyCode == PRINT || (keyCode >= F1 && keyCode <= F24);
}

}  // namespace vorlinde
