#pragma once

#include <QKeyCombination>

namespace vorlinde {

// Translates between Qt's key events and the shortcut number of ShortcutText
// (virtual-key code plus the Shift, Ctrl, Alt and Super flags; Qt calls Super "Meta").
class ShortcutKeys {
  public:
    // The shortcut for a pressed combination; 0 when the key cannot be a hotkey (a lone
    // modifier or a key without a name).
    static int fromQt(QKeyCombination combination);

    // The combination for a shortcut; Qt::Key_unknown when its key has no Qt counterpart.
    static QKeyCombination toQt(int shortcut);

  private:
    static int keyCodeFromQt(Qt::Key key, bool keypad);
    static Qt::Key qtKeyFromKeyCode(int keyCode);
};

}  // namespace vorlinde
