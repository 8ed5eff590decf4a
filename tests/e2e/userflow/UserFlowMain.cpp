#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "GuiThread.h"
#include "UserFlowSession.h"
#include "XSession.h"
#include "app/VorlindeApplication.h"
#include "platform/factory/PlatformFactory.h"

namespace vorlinde {
namespace {

UserFlowSession* session = nullptr;

// A new user's home: empty settings, the usual folders for pictures and documents, and a
// private runtime folder.
void makeHome(const QString& home) {
    for (const char* folder : {"config", "run", "Pictures", "Documents"}) {
        QDir(home).mkpath(QString::fromLatin1(folder));
    }
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", qPrintable(home), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home + QStringLiteral("/config")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(home + QStringLiteral("/run")), 1);
    // No session bus: the tray icon docks through XEmbed into the tray started here.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("WAYLAND_DISPLAY");
    // Qt's own dialogs, whatever desktop the tests are started from.
    unsetenv("QT_QPA_PLATFORMTHEME");
    unsetenv("XDG_CURRENT_DESKTOP");
}

}  // namespace

UserFlowSession& userFlowSession() {
    return *session;
}

}  // namespace vorlinde

// Vorlinde runs on this program's main thread as its own main function runs it, with the X11
// services; the tests run on a second thread and act through the X server as a user does.
int main(int argc, char* argv[]) {
    using namespace vorlinde;
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    makeHome(home.path());
    XSession desktop(XSession::Options{1280, 800, true, true});
    if (!desktop.ready()) {
        fprintf(stderr, "%s\n", desktop.error().c_str());
        return 1;
    }
    setenv("DISPLAY", desktop.displayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    int status = 1;
    {
        QApplication application(argc, argv);
        Q_INIT_RESOURCE(vorlinde);
        QApplication::setOrganizationName(QStringLiteral("Tormvel"));
        QApplication::setApplicationName(QStringLiteral("Vorlinde"));
        QApplication::setApplicationVersion(QStringLiteral(VORLINDE_VERSION));
        QApplication::setQuitOnLastWindowClosed(false);
        const QIcon icon(QStringLiteral(":/icons/vorlinde.png"));
        QApplication::setWindowIcon(icon);

        const std::unique_ptr<PlatformServices> platform =
            PlatformFactory::create(icon, QStringLiteral("Tormvel Vorlinde"));
        VorlindeApplication vorlinde(*platform);
        std::atomic<bool> started{false};
        UserFlowSession flow{desktop, vorlinde, home.path(), started};
        session = &flow;

        QTimer::singleShot(0, &vorlinde, [&vorlinde, &started] {
            vorlinde.start();
            started = true;
        });
        std::thread tests([&status, &application] {
            status = RUN_ALL_TESTS();
            // Whatever a failed test left open, the application ends.
            QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
        });
        QApplication::exec();
        tests.join();
        session = nullptr;
    }
    return status;
}
