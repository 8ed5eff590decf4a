#include "platform/factory/PlatformFactory.h"

#include <QGuiApplication>

#include "platform/qt/IniSettingsStore.h"
#include "platform/wayland/SessionEnvironment.h"
#include "platform/wayland/TextTyper.h"
#include "platform/wayland/WaylandPlatform.h"
#if VORLINDE_HAVE_X11
#include "platform/x11/X11Platform.h"
#include "platform/x11/XWaylandTyper.h"
#include "platform/x11/XWaylandWindowList.h"
#endif

namespace vorlinde {
namespace {

std::unique_ptr<WindowList> xwaylandWindows(const std::string& display) {
#if VORLINDE_HAVE_X11
    return XWaylandWindowList::open(display.c_str());
#else
    (void)display;
    return nullptr;
#endif
}

std::unique_ptr<TextTyper> xwaylandTyper(const std::string& display) {
#if VORLINDE_HAVE_X11
    return XWaylandTyper::open(display.c_str());
#else
    (void)display;
    return nullptr;
#endif
}

}  // namespace

std::unique_ptr<PlatformServices> PlatformFactory::create(const QIcon& icon,
                                                          const QString& trayHint,
                                                          const QString& settingsPath) {
    const QString path = settingsPath.isEmpty() ? IniSettingsStore::defaultPath() : settingsPath;
    // On Wayland the X11 family is never chosen, XWayland or not: its screen grab gives a
    // black picture and its root-window hotkey fires only while an X11 window has the focus.
    const SessionEnvironment session = SessionEnvironment::fromProcess();
    if (session.isWayland()) {
        return std::make_unique<WaylandPlatform>(icon, trayHint, path,
                                                 xwaylandWindows(session.xwaylandDisplay()),
                                                 xwaylandTyper(session.xwaylandDisplay()));
    }
    // On the xcb platform the X11 family has every service; elsewhere (offscreen) it runs
    // without the hotkey, the window list and the keystrokes.
#if VORLINDE_HAVE_X11
    return std::make_unique<X11Platform>(icon, trayHint, path);
#else
    return std::make_unique<WaylandPlatform>(icon, trayHint, path, nullptr);
#endif
}

}  // namespace vorlinde
