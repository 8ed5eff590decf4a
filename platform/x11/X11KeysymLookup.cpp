#include "platform/x11/X11KeysymLookup.h"

#include <X11/Xlib.h>

namespace vorlinde {

X11KeysymLookup::Key X11KeysymLookup::find(Display* display, unsigned long keysym, int levels) {
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode),
                                      maxKeycode - minKeycode + 1, &perKeycode);
    if (map == nullptr) {
        return {};
    }
    Key found;
    for (int level = 0; level < perKeycode && level < levels && found.keycode == 0; ++level) {
        for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode) {
            if (map[(keycode - minKeycode) * perKeycode + level] == keysym) {
                found = {static_cast<unsigned int>(keycode), level};
                break;
            }
        }
    }
    XFree(map);
    return found;
}

}  // namespace vorlinde
