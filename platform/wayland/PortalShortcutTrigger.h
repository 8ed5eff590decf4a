#pragma once

#include <QString>

namespace vorlinde {

// The trigger a GlobalShortcuts portal is asked to bind, in the notation of the
// freedesktop shortcuts format ("CTRL+ALT+b", "SHIFT+F12"): modifier names joined by "+"
// and then the key's XKB keysym name.
class PortalShortcutTrigger {
  public:
    // For a registration of the Hotkey interface (Hotkey::MOD_* flags and a virtual-key
    // code); empty when the key has no keysym name here.
    static QString fromKey(int modifiers, int keyCode);

    // The XKB keysym name of a virtual-key code: "a" for 'A', "F1" for 112, "Return" for 13;
    // empty when there is none.
    static QString keyName(int keyCode);
};

}  // namespace vorlinde
