#pragma once

#include <QString>
#include <memory>

#include "platform/PlatformServices.h"

class QIcon;
struct _XDisplay;

namespace vorlinde {

class IniSettingsStore;
class QtScreenCapture;
class QtTrayIcon;
class X11Hotkey;
class X11KeyEventSink;
class X11WindowList;

// The services of an X11 session. The window list, the keystrokes and the keyboard layout
// share one connection to the display Qt shows on; the hotkey keeps a connection of its
// own, whose events it reads as they come. Without an X display those services are null.
class X11Platform : public PlatformServices {
  public:
    X11Platform(const QIcon& icon, const QString& trayHint, const QString& settingsPath);
    ~X11Platform() override;
    X11Platform(const X11Platform&) = delete;
    X11Platform& operator=(const X11Platform&) = delete;

    SettingsStore& settingsStore() override;
    ScreenCapture& screenCapture() override;
    TrayIcon& trayIcon() override;
    Hotkey* hotkey() override;
    WindowList* windowList() override;
    KeyEventSink* keyEventSink() override;
    std::unique_ptr<KeyboardLayout> currentKeyboardLayout() override;

  private:
    std::unique_ptr<IniSettingsStore> store_;
    std::unique_ptr<QtScreenCapture> capture_;
    std::unique_ptr<QtTrayIcon> tray_;
    std::unique_ptr<X11Hotkey> hotkey_;
    _XDisplay* display_ = nullptr;
    std::unique_ptr<X11WindowList> windows_;
    std::unique_ptr<X11KeyEventSink> keys_;
};

}  // namespace vorlinde
