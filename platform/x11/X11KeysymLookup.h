#pragma once

struct _XDisplay;

namespace vorlinde {

// Where an X server's keyboard mapping has a keysym: the key, and the level (the column of
// the mapping: 0 unshifted, 1 with Shift, ...) that gives it.
class X11KeysymLookup {
  public:
    struct Key {
        unsigned int keycode = 0;  // 0 when no key gives the keysym
        int level = -1;
    };

    // The key that gives `keysym` on the lowest of the first `levels` levels, the lowest
    // keycode among equals: a key that gives it unshifted wins over one that needs Shift.
    // Read fresh from the server each time, as a layout switch moves keys.
    static Key find(_XDisplay* display, unsigned long keysym, int levels);
};

}  // namespace vorlinde
