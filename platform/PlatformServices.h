#pragma once

#include <memory>

namespace vorlinde {

class Hotkey;
class KeyboardLayout;
class KeyEventSink;
class ScreenCapture;
class SettingsStore;
class TextDelivery;
class TrayIcon;
class WindowList;

// Every service the application needs from the desktop session, made once at start-up by
// PlatformFactory and handed to the objects that use them. A service the session cannot
// offer is null; the application then goes without it.
class PlatformServices {
  public:
    virtual ~PlatformServices() = default;

    virtual SettingsStore& settingsStore() = 0;
    virtual ScreenCapture& screenCapture() = 0;
    virtual TrayIcon& trayIcon() = 0;
    // Null where global hotkeys are not available.
    virtual Hotkey* hotkey() = 0;
    // Null where the other programs' windows cannot be listed.
    virtual WindowList* windowList() = 0;
    // Null where keystrokes cannot be sent to other programs.
    virtual KeyEventSink* keyEventSink() = 0;
    // The keyboard layout as it is now. Read afresh for every text sent, because the user
    // may switch layouts while the application runs; null without a keyboard to read.
    virtual std::unique_ptr<KeyboardLayout> currentKeyboardLayout() = 0;
    // Where texts are typed through the desktop instead of as key events (Wayland); null
    // where the key event sink reaches the other programs.
    virtual TextDelivery* textDelivery() { return nullptr; }
};

}  // namespace vorlinde
