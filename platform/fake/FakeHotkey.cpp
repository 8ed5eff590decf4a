/*
 * Register and unregister log the call first, so refused registrations show in the log too.
 */
#include "platform/fake/FakeHotkey.h"

namespace vorlinde {

bool FakeHotkey::registerHotkey(int identifier, int modifiers, int keyCode) {
    calls.emplace_back("register");
    const Binding binding{modifiers, keyCode};
    // Key code 0 plays a key with no place on the keyboard.
    if (keyCode == 0 || heldElsewhere.contains(binding)) {
        return false;
    }
    bound.emplace(identifier, binding);
    return true;
}

void FakeHotkey::unregisterHotkey(int identifier) {
    calls.emplace_back("unregister");
    bound.erase(identifier);
}

void FakeHotkey::press(int modifiers, int keyCode) const {
    // Every identifier bound to the combination is activated, each in turn.
    for (const auto& [identifier, binding] : bound) {
        if (binding == Binding{modifiers, keyCode}) {
            activate(identifier);
        }
    }
}

}  // namespace vorlinde
