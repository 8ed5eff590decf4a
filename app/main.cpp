// Vorlinde's desktop application. The way through it, for a newcomer:
//   hotkey    ScreenshotHotkey tells VorlindeApplication::captureScreen of a press;
//   capture   MainScreen::capturePrimaryScreen copies the screen into the picture view;
//   selection the user drags a rectangle in the ImageView of the MainScreen;
//   read      "Read" runs ReadSelectionCommand::readSelection: the engine decodes the
//             selected pixels with the symbologies of the SettingsModel;
//   send      ResultsDialog copies the text to the clipboard or has the TextSender type it
//             into the window the user chose.
// The desktop's services come from PlatformFactory, the one place that picks them.
#include <QApplication>
#include <QIcon>
#include <memory>

#include "app/SingleInstance.h"
#include "app/VorlindeApplication.h"
#include "platform/factory/PlatformFactory.h"

int main(int argc, char* argv[]) {
    using namespace vorlinde;
    QApplication application(argc, argv);
    // The pictures and icons live in a static library, which needs asking for them.
    Q_INIT_RESOURCE(vorlinde);
    QApplication::setOrganizationName(QStringLiteral("Tormvel"));
    QApplication::setApplicationName(QStringLiteral("Vorlinde"));
    QApplication::setApplicationVersion(QStringLiteral(VORLINDE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.vorlinde.Vorlinde"));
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

    const std::unique_ptr<PlatformServices> platform =
        PlatformFactory::create(icon, QStringLiteral("Tormvel Vorlinde"));
    VorlindeApplication vorlinde(*platform);
    QObject::connect(&instance, &SingleInstance::showRequested, &vorlinde,
                     &VorlindeApplication::showRequested);
    QObject::connect(&vorlinde, &VorlindeApplication::finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    vorlinde.start();
    return QApplication::exec();
}
