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
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/SingleInstance.h"
#include "app/VorlindeApplication.h"
#include "app/logic/CommandLine.h"
#include "platform/factory/PlatformFactory.h"

namespace {

// Before any window system is asked, so that help, version and a mistyped option answer in
// any terminal, with or without a display.
std::optional<int> answerInTerminal(const vorlinde::CommandLine& commandLine,
                                    const QString& programName) {
    using vorlinde::AppCommand;
    if (!commandLine.isValid()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(programName),
                     qPrintable(commandLine.error()), qPrintable(programName));
        return 2;
    }
    if (commandLine.command() == AppCommand::Help) {
        std::fputs(qPrintable(vorlinde::CommandLine::helpText(programName)), stdout);
        return 0;
    }
    if (commandLine.command() == AppCommand::Version) {
        std::printf("Vorlinde %s\n", VORLINDE_VERSION);
        return 0;
    }
    return std::nullopt;
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace vorlinde;
    const CommandLine commandLine = CommandLine::parse(argumentsOf(argc, argv));
    if (const std::optional<int> exitCode =
            answerInTerminal(commandLine, QStringLiteral("vorlinde"))) {
        return *exitCode;
    }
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
    if (instance.handOver(commandLine.command())) {
        return 0;
    }
    if (commandLine.command() == AppCommand::Quit) {
        return 0;  // Nothing runs that could end.
    }
    if (!instance.listen()) {
        qWarning("Another start of Vorlinde will not find this one");
    }

    const std::unique_ptr<PlatformServices> platform =
        PlatformFactory::create(icon, QStringLiteral("Tormvel Vorlinde"));
    VorlindeApplication vorlinde(*platform);
    QObject::connect(&vorlinde, &VorlindeApplication::finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    // The guide may hold the start in a modal loop; commands that come meanwhile (a --quit
    // above all) wait for the windows instead of ending a loop that is not the main one.
    std::vector<AppCommand> commands;
    if (commandLine.command() != AppCommand::Start) {
        commands.push_back(commandLine.command());
    }
    const QMetaObject::Connection early =
        QObject::connect(&instance, &SingleInstance::commandReceived,
                         [&commands](AppCommand command) { commands.push_back(command); });
    vorlinde.start(commandLine.command());
    QObject::disconnect(early);
    QObject::connect(&instance, &SingleInstance::commandReceived, &vorlinde,
                     &VorlindeApplication::perform);
    for (const AppCommand command : commands) {
        vorlinde.perform(command);
    }
    return QApplication::exec();
}
