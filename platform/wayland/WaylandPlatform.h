#pragma once

#include <QString>
#include <memory>

#include "platform/PlatformServices.h"

class QIcon;

namespace vorlinde {

class IniSettingsStore;
class PortalHotkey;
class QtTrayIcon;
class TextTyper;
class TypingChain;
class WaylandScreenCapture;

// The services of a Wayland session, where programs may neither read the screen nor grab
// keys nor type into other programs' windows: each goes through the desktop portal or a
// tool of the compositor. The X11 screen grab and root-window hotkey are never used here,
// even with XWayland running: its root window shows neither the screen nor the keys.
class WaylandPlatform : public PlatformServices {
  public:
    // `windows` lists the XWayland programs and `xwaylandTyper` types into the one that has
    // the focus; each null where there is no X display.
    WaylandPlatform(const QIcon& icon, const QString& trayHint, const QString& settingsPath,
                    std::unique_ptr<WindowList> windows,
                    std::unique_ptr<TextTyper> xwaylandTyper = nullptr);
    ~WaylandPlatform() override;
    WaylandPlatform(const WaylandPlatform&) = delete;
    WaylandPlatform& operator=(const WaylandPlatform&) = delete;

    SettingsStore& settingsStore() override;
    ScreenCapture& screenCapture() override;
    TrayIcon& trayIcon() override;
    // The GlobalShortcuts portal; null where the desktop has none (sway, GNOME before 48):
    // the user then binds the commands to keys in the desktop's own settings.
    Hotkey* hotkey() override;
    WindowList* windowList() override;
    // Null: key events of a layout reach no other program here; texts go through
    // textDelivery().
    KeyEventSink* keyEventSink() override;
    std::unique_ptr<KeyboardLayout> currentKeyboardLayout() override;
    TextDelivery* textDelivery() override;

  private:
    std::unique_ptr<IniSettingsStore> store_;
    std::unique_ptr<WaylandScreenCapture> capture_;
    std::unique_ptr<QtTrayIcon> tray_;
    std::unique_ptr<PortalHotkey> hotkey_;
    std::unique_ptr<WindowList> windows_;
    std::unique_ptr<TypingChain> typing_;
};

}  // namespace vorlinde
