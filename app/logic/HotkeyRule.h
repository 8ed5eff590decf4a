#pragma once

#include <string>

namespace vorlinde {

// Which combinations may become the hotkey. The hotkey is taken from every program on the
// desktop, so a key that is typed as text or edits it ("A", Backspace, Shift+5) would be
// lost to the user everywhere; it needs Ctrl, Alt or Super. A function key or Print types
// nothing and may stand alone.
class HotkeyRule {
  public:
    // Why the combination cannot be the hotkey, said for the user; empty when it can.
    // 0, no hotkey at all, is always allowed.
    static std::string refusal(int shortcut);

  private:
    static bool typesNothing(int keyCode);
};

}  // namespace vorlinde
