#include <QApplication>
#include <QIcon>
#include <memory>

#include "app/SingleInstance.h"
#include "app/VorlindeApplication.h"
#include "platform/x11/IniSettingsStore.h"
#include "platform/x11/QtScreenCapture.h"
#include "platform/x11/QtTrayIcon.h"
#include "platform/x11/X11Hotkey.h"

int main(int argc, char* argv[]) {
    using namespace vorlinde;
    QApplication application(argc, argv);
    // The pictures and icons live in a static library, which needs asking for them.
    Q_INIT_RESOURCE(vorlinde);
    QApplication::setOrganizationName(QStringLiteral("Tormvel"));
    QApplication::setApplicationName(QStringLiteral("Vorlinde"));
    QApplication::setApplicationVersion(QStringLiteral(VORLINDE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vorlinde"));
    // The application lives in the tray: closing a dialog must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    const QIcon icon(QStringLiteral(":/icons/vorlinde.png"));
    QApplication::setWindowIcon(icon);

    SingleInstance instance;
    if (instance.handOver()) {
        return 0;
    }
    if (!instance.listen()) {
        qWarning("Another start of Vorlinde will not find this one");
    }

    IniSettingsStore store(IniSettingsStore::defaultPath());
    QtScreenCapture capture;
    std::unique_ptr<X11Hotkey> hotkey = X11Hotkey::create();
    if (!hotkey) {
        qWarning("Global hotkeys need an X11 session; the hotkey is not available");
    }
    QtTrayIcon tray(icon, QStringLiteral("Tormvel Vorlinde"));

    VorlindeApplication vorlinde({store, capture, hotkey.get(), tray});
    QObject::connect(&instance, &SingleInstance::showRequested, &vorlinde,
                     &VorlindeApplication::showRequested);
    QObject::connect(&vorlinde, &VorlindeApplication::finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    vorlinde.start();
    return QApplication::exec();
}
