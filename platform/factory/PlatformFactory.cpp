#include "platform/factory/PlatformFactory.h"

#include <QGuiApplication>

#include "platform/qt/IniSettingsStore.h"
#if VORLINDE_HAVE_X11
#include "platform/x11/X11Platform.h"
#endif

namespace vorlinde {

std::unique_ptr<PlatformServices> PlatformFactory::create(const QIcon& icon,
                                                          const QString& trayHint,
                                                          const QString& settingsPath) {
    const QString path = settingsPath.isEmpty() ? IniSettingsStore::defaultPath() : settingsPath;
    // Today every session is served by the X11 family: on the xcb platform it has every
    // service, elsewhere it runs without the hotkey, the window list and the keystrokes.
    // A Wayland family is chosen here by QGuiApplication::platformName() once it exists.
#if VORLINDE_HAVE_X11
    return std::make_unique<X11Platform>(icon, trayHint, path);
#else
    static_assert(false, "no platform family to build the application with");
#endif
}

}  // namespace vorlinde
