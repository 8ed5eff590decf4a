/*
 * Assembles the Wayland services once, in the constructor: settings, screen capture, tray icon, a
 * hotkey and a typing chain. The hotkey exists only where the GlobalShortcuts portal reports a
 * version, and the chain's typers depend on which portal interfaces exist. The accessors return
 * references for the services that are always built and possibly null pointers for the rest. Key
 * events and keyboard layouts are always null here.
 */
#include "platform/wayland/WaylandPlatform.h"

#include <QIcon>

#include "platform/KeyboardLayout.h"
#include "platform/WindowList.h"
#include "platform/qt/IniSettingsStore.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/wayland/ClipboardHandOver.h"
#include "platform/wayland/PortalHotkey.h"
#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/RemoteDesktopTyper.h"
#include "platform/wayland/TypingChain.h"
#include "platform/wayland/WaylandScreenCapture.h"
#include "platform/wayland/WtypeTyper.h"

namespace vorlinde {
namespace {

std::unique_ptr<PortalHotkey> portalHotkey() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // A version of 0 counts as the interface being absent. The user is then told to bind the
    // commands in the desktop's settings, and hotkey() returns null.
    if (PortalRequest::interfaceVersion(
            bus, QStringLiteral("org.freedesktop.portal.GlobalShortcuts")) == 0) {
        qInfo(
            "The desktop offers no global shortcuts: bind \"vorlinde --capture\" and "
            "\"vorlinde --scan\" to keys in its settings");
        return nullptr;
    }
    return std::make_unique<PortalHotkey>(bus);
}

// GNOME and KDE Plasma type through the portal, wlroots desktops through wtype, and an
// X11 program in front through XTest on XWayland; the RemoteDesktop step is skipped where
// the portal lacks it, which spares a D-Bus round trip and an error in every message.
std::unique_ptr<TypingChain> typingChain(std::unique_ptr<TextTyper> xwaylandTyper) {
    std::vector<std::unique_ptr<TextTyper>> typers;
    if (PortalRequest::interfaceVersion(QDBusConnection::sessionBus(),
                                        QStringLiteral("org.freedesktop.portal.RemoteDesktop")) !=
        0) {
        typers.push_back(std::make_unique<RemoteDesktopTyper>());
    }
    // wtype is always added, after the portal typer, and the XWayland typer comes last.
    typers.push_back(std::make_unique<WtypeTyper>());
    if (xwaylandTyper) {
        typers.push_back(std::move(xwaylandTyper));
    }
    // The clipboard hand-over is the chain's last resort and is always present.
    return std::make_unique<TypingChain>(std::move(typers), std::make_unique<ClipboardHandOver>());
}

}  // namespace

// Both portal probes run during construction, so the hotkey and the set of typers stay fixed for
// the object's life.
WaylandPlatform::WaylandPlatform(const QIcon& icon, const QString& trayHint,
                                 const QString& settingsPath, std::unique_ptr<WindowList> windows,
                                 std::unique_ptr<TextTyper> xwaylandTyper)
    : store_(std::make_unique<IniSettingsStore>(settingsPath)),
      capture_(WaylandScreenCapture::forSession()),
      tray_(std::make_unique<QtTrayIcon>(icon, trayHint)),
      hotkey_(portalHotkey()),
      windows_(std::move(windows)),
      typing_(typingChain(std::move(xwaylandTyper))) {}

WaylandPlatform::~WaylandPlatform() = default;

SettingsStore& WaylandPlatform::settingsStore() {
    return *store_;
}

ScreenCapture& WaylandPlatform::screenCapture() {
    return *capture_;
}

TrayIcon& WaylandPlatform::trayIcon() {
    return *tray_;
}

Hotkey* WaylandPlatform::hotkey() {
    return hotkey_.get();
}

WindowList* WaylandPlatform::windowList() {
    return windows_.get();
}

KeyEventSink* WaylandPlatform::keyEventSink() {
    return nullptr;
}

std::unique_ptr<KeyboardLayout> WaylandPlatform::currentKeyboardLayout() {
    // No layout is reported for a Wayland session; callers get null.
    return nullptr;
}

TextDelivery* WaylandPlatform::textDelivery() {
    return typing_.get();
}

}  // namespace vorlinde
