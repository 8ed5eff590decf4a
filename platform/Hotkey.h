#pragma once

#include <functional>
#include <utility>

namespace vorlinde {

// A system-wide key combination: pressed anywhere on the desktop, it reaches the handler
// with the identifier it was registered under.
class Hotkey {
  public:
    // Modifier flags of a registration.
    static constexpr int MOD_ALT = 1;
    static constexpr int MOD_CONTROL = 2;
    static constexpr int MOD_SHIFT = 4;
    static constexpr int MOD_SUPER = 8;

    virtual ~Hotkey() = default;

    // Binds keyCode (a virtual-key code: 'A'..'Z', '0'..'9', 112.. for F1..) with the
    // modifiers to identifier. False when the key has no place on the keyboard or another
    // program holds the combination; nothing new is bound then. An earlier binding of the
    // same identifier stays until the identifier is unregistered.
    virtual bool registerHotkey(int identifier, int modifiers, int keyCode) = 0;

    // Releases what identifier is bound to; nothing happens when it holds nothing.
    virtual void unregisterHotkey(int identifier) = 0;

    void setHandler(std::function<void(int identifier)> handler) { handler_ = std::move(handler); }

  protected:
    void activate(int identifier) const {
        if (handler_) {
            handler_(identifier);
        }
    }

  private:
    std::function<void(int)> handler_;
};

}  // namespace vorlinde
