/*
 * Checks the trigger text PortalShortcutTrigger::fromKey makes from Hotkey modifier flags and a
 * key code, the text the shortcut portal is asked for.
 */
#include "platform/wayland/PortalShortcutTrigger.h"

#include <gtest/gtest.h>

#include "platform/Hotkey.h"

namespace vorlinde {
namespace {

struct TriggerCase {
    int modifiers;
    int keyCode;
    const char* trigger;
};

class PortalShortcutTriggerTest : public testing::TestWithParam<TriggerCase> {};

TEST_P(PortalShortcutTriggerTest, NamesModifiersAndKey) {
    const TriggerCase& c = GetParam();
    EXPECT_EQ(PortalShortcutTrigger::fromKey(c.modifiers, c.keyCode).toStdString(), c.trigger);
}

constexpr int CTRL = Hotkey::MOD_CONTROL;
constexpr int ALT = Hotkey::MOD_ALT;
constexpr int SHIFT = Hotkey::MOD_SHIFT;
constexpr int SUPER = Hotkey::MOD_SUPER;

// In these cases modifiers come out in the order CTRL, ALT, SHIFT, LOGO. Codes 112 to 135 give F1
// to F24 and 96 to 105 give KP_0 to KP_9, as the cases at both ends show, and a code with no name
// gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Keys, PortalShortcutTriggerTest,
    testing::Values(
        // Letters by their unshifted keysym, whatever the modifiers.
        TriggerCase{CTRL | ALT, 'B', "CTRL+ALT+b"}, TriggerCase{SHIFT, 'Z', "SHIFT+z"},
        TriggerCase{CTRL | ALT | SHIFT, '7', "CTRL+ALT+SHIFT+7"}, TriggerCase{0, 112, "F1"},
        TriggerCase{ALT, 135, "ALT+F24"}, TriggerCase{CTRL, 96, "CTRL+KP_0"},
        TriggerCase{CTRL, 105, "CTRL+KP_9"}, TriggerCase{CTRL, 13, "CTRL+Return"},
        TriggerCase{SHIFT, 44, "SHIFT+Print"}, TriggerCase{CTRL, 222, "CTRL+apostrophe"},
        TriggerCase{SUPER, 'B', "LOGO+b"}, TriggerCase{CTRL | SUPER, 120, "CTRL+LOGO+F9"},
        // Keys with no name: nothing to ask the portal for.
        TriggerCase{CTRL, 0, ""}, TriggerCase{CTRL, 136, ""}, TriggerCase{CTRL, 255, ""},
        TriggerCase{CTRL, 108, ""}));

}  // namespace
}  // namespace vorlinde
