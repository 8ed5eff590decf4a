// Qt before Xlib: Xlib's macros (Bool, Status) break Qt's headers.
#include <QGuiApplication>
#include <QIcon>

#include "platform/x11/X11Platform.h"

#include "platform/qt/IniSettingsStore.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/x11/QtScreenCapture.h"
#include "platform/x11/X11Hotkey.h"
#include "platform/x11/X11KeyEventSink.h"
#include "platform/x11/X11KeyboardLayout.h"
#include "platform/x11/X11WindowList.h"

namespace vorlinde {
namespace {

// The display Qt shows on, so that the windows listed are the ones the user sees; without
// Qt on xcb, whatever DISPLAY names.
Display* openQtDisplay() {
    // Asks Qt, when it runs on xcb, for the display it is connected to.
    if (auto* x11 = qGuiApp != nullptr
                        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
        x11 != nullptr && x11->display() != nullptr) {
        // Opens a second connection to the display Qt uses, named by the string Qt opened with, so
        // closing it in the destructor leaves Qt's own connection open.
        return XOpenDisplay(XDisplayString(x11->display()));
    }
    // A null name makes Xlib use the DISPLAY variable; the result is null when no server answers.
    return XOpenDisplay(nullptr);
}

}  // namespace

X11Platform::X11Platform(const QIcon& icon, const QString& trayHint, const QString& settingsPath)
    : store_(std::make_unique<IniSettingsStore>(settingsPath)),
      capture_(std::make_unique<QtScreenCapture>()),
      tray_(std::make_unique<QtTrayIcon>(icon, trayHint)),
      hotkey_(X11Hotkey::create()),
      display_(openQtDisplay()) {
    if (!hotkey_) {
        qWarning("Global hotkeys need an X11 session; the hotkey is not available");
    }
    // Without a display, windows_ and keys_ stay null, so windowList() and keyEventSink() return
    // null.
    if (display_ != nullptr) {
        windows_ = std::make_unique<X11WindowList>(display_);
        keys_ = std::make_unique<X11KeyEventSink>(display_);
    }
}

X11Platform::~X11Platform() {
    // Both objects hold display_, so they are destroyed here, before the connection is closed; the
    // members would otherwise be destroyed only after the destructor's body.
    keys_.reset();
    windows_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

SettingsStore& X11Platform::settingsStore() {
    return *store_;
}

ScreenCapture& X11Platform::screenCapture() {
    return *capture_;
}

TrayIcon& X11Platform::trayIcon() {
    return *tray_;
}

Hotkey* X11Platform::hotkey() {
    return hotkey_.get();
}

WindowList* X11Platform::windowList() {
    return windows_.get();
}

KeyEventSink* X11Platform::keyEventSink() {
    return keys_.get();
}

// Each call builds a new layout object on the shared connection, owned by the caller; without a
// display the result is null.
std::unique_ptr<KeyboardLayout> X11Platform::currentKeyboardLayout() {
    if (display_ == nullptr) {
        return nullptr;
    }
    return std::make_unique<X11KeyboardLayout>(display_);
}

}  // namespace vorlinde
