// `vorlinde --scan` on the Wayland desktop, as the user runs it from a key bound in the
// desktop's settings: with fresh settings it reads the barcode on the screen and the
// terminal the user was typing in receives exactly its text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "TestBackend.h"
#include "WaylandDesktop.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/ReadSelectionCommand.h"
#include "app/ResultsDialog.h"
#include "app/TextSender.h"
#include "app/VorlindeApplication.h"
#include "platform/PlatformServices.h"
#include "platform/factory/PlatformFactory.h"

namespace vorlinde {
namespace {

constexpr int ZINT_CODE128 = 20;
constexpr int ZINT_EAN13 = 13;
constexpr int WAIT_MS = 30000;
const QString TERMINAL_ID = QStringLiteral("vorlinde-scan-target");
// Where the terminal stands (sway.config places it), in device pixels at output scale 1 or 2.
const QRect TERMINAL_AREA(0, 0, 400, 160);

// The program as the user starts it: a settings folder of its own, the session's display.
QProcessEnvironment vorlindeEnvironment(const QString& configHome) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return environment;
}

QString contentOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

bool swaymsg(const QString& command) {
    return WaylandDesktop::run(QStringLiteral("swaymsg"), {command}) == 0;
}

class WaylandScanTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(configHome.isValid());
        // sway has no RemoteDesktop portal: the scripted one refuses, as a desktop without
        // it would, and wtype types.
        TestBackend::setRemoteDesktopRefused(true);
        typed = WaylandDesktop::workFolder() + QStringLiteral("/scanned.txt");
        QFile::remove(typed);
        terminal.setProcessChannelMode(QProcess::ForwardedChannels);
        terminal.start(
            QStringLiteral("foot"),
            {QStringLiteral("--app-id=") + TERMINAL_ID, QStringLiteral("--log-level=error"),
             QStringLiteral("sh"), QStringLiteral("-c"),
             // Without line editing every key reaches the file at once.
             QStringLiteral("stty -icanon && exec cat > '%1'").arg(typed)});
        ASSERT_TRUE(terminal.waitForStarted());
        ASSERT_TRUE(
            QTest::qWaitFor([] { return WaylandDesktop::hasWindow(TERMINAL_ID); }, WAIT_MS));
        // sway.config maps it small in the top-left corner, beside the barcode.
        ASSERT_TRUE(swaymsg(QStringLiteral("[app_id=\"%1\"] focus").arg(TERMINAL_ID)));
    }

    void TearDown() override {
        runVorlinde({QStringLiteral("--quit")});
        if (vorlinde.state() != QProcess::NotRunning && !vorlinde.waitForFinished(WAIT_MS)) {
            vorlinde.kill();
            vorlinde.waitForFinished();
        }
        terminal.terminate();
        terminal.waitForFinished();
        TestBackend::setRemoteDesktopRefused(false);
    }

    int runVorlinde(const QStringList& arguments) {
        QProcess later;
        later.setProcessEnvironment(vorlindeEnvironment(configHome.path()));
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(QStringLiteral(VORLINDE_EXECUTABLE), arguments);
        return later.waitForFinished(WAIT_MS) ? later.exitCode() : -1;
    }

    // The terminal holds `text` once enough has arrived; what it holds then.
    QString waitForTyped(const QString& text) {
        QString content;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                content = contentOf(typed);
                return content.size() >= text.size();
            },
            WAIT_MS));
        return content;
    }

    QTemporaryDir configHome;
    QString typed;
    QProcess terminal;
    QProcess vorlinde;
};

TEST_F(WaylandScanTest, Code128AndEan13AreTypedIntoTheTerminal) {
    // Letters, digits, characters of Latin-1 and a line break: all that Code 128 carries
    // ("€" it does not), in a symbol narrower than the screen.
    const QString code128Text = QStringLiteral("Ab1 äöü\nz9");
    const QString code128 =
        WaylandDesktop::makeBarcode(ZINT_CODE128, code128Text, QStringLiteral("scan-code128"));
    const QString ean13 = WaylandDesktop::makeBarcode(ZINT_EAN13, QStringLiteral("400638133393"),
                                                      QStringLiteral("scan-ean13"));
    ASSERT_FALSE(code128.isEmpty());
    ASSERT_FALSE(ean13.isEmpty());
    ASSERT_TRUE(WaylandDesktop::showBackground(code128, TERMINAL_AREA));

    // A first start with fresh settings, from a key bound to the command: the scan comes at
    // once, the guide waits for a plain start.
    vorlinde.setProcessEnvironment(vorlindeEnvironment(configHome.path()));
    vorlinde.setProcessChannelMode(QProcess::ForwardedChannels);
    vorlinde.start(QStringLiteral(VORLINDE_EXECUTABLE), {QStringLiteral("--scan")});
    ASSERT_TRUE(vorlinde.waitForStarted());

    QString expected = code128Text;
    EXPECT_EQ(waitForTyped(expected).toStdString(), expected.toStdString());

    // Without a tray the outcome is said in a window. The user closes it, is back in the
    // terminal, and the next scan goes to the running instance.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return swaymsg(QStringLiteral("[title=\"^Tormvel Vorlinde$\"] kill")); }, WAIT_MS));
    ASSERT_TRUE(swaymsg(QStringLiteral("[app_id=\"%1\"] focus").arg(TERMINAL_ID)));
    ASSERT_TRUE(WaylandDesktop::showBackground(ean13, TERMINAL_AREA));
    ASSERT_EQ(runVorlinde({QStringLiteral("--scan")}), 0);
    expected += QStringLiteral("4006381333931");
    EXPECT_EQ(waitForTyped(expected).toStdString(), expected.toStdString());
    EXPECT_EQ(vorlinde.state(), QProcess::Running)
        << "one instance serves both scans; it ended with status " << vorlinde.exitStatus()
        << ", code " << vorlinde.exitCode();
}

// The results dialog on Wayland: the window the user came from is the target, chosen
// already; "Send" hides Vorlinde's windows and the text arrives in that window.
TEST_F(WaylandScanTest, ResultsDialogSendsToTheWindowTheUserCameFrom) {
    const QString text = QStringLiteral("Wl-42 ü");
    const QString code128 =
        WaylandDesktop::makeBarcode(ZINT_CODE128, text, QStringLiteral("send-code128"));
    ASSERT_FALSE(code128.isEmpty());
    ASSERT_TRUE(WaylandDesktop::showBackground(code128, TERMINAL_AREA));
    QFile settings(configHome.filePath(QStringLiteral("Vorlinde.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nStartupHelp=0\nKeyDelay=100\nBarcodes=255\n");
    settings.close();

    const std::unique_ptr<PlatformServices> platform =
        PlatformFactory::create(QIcon(), QStringLiteral("Tormvel Vorlinde"), settings.fileName());
    VorlindeApplication app(*platform);
    app.start();
    ResultsDialog* results = nullptr;
    app.readCommand()->showDialog = [&results](ResultsDialog& dialog) {
        results = &dialog;
        dialog.show();
    };
    ASSERT_TRUE(swaymsg(QStringLiteral("[app_id=\"%1\"] focus").arg(TERMINAL_ID)));
    app.perform(AppCommand::Capture);
    ASSERT_EQ(app.mainScreen()->imageView()->picture().size(), QSize(1280, 720));
    app.readCommand()->readSelection();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->applicationList->currentItem(), nullptr);
    EXPECT_EQ(results->applicationList->currentItem()->text(),
              QString::fromLatin1(TextSender::CAME_FROM_TITLE));

    results->sendKeysButton->click();
    EXPECT_EQ(waitForTyped(text).toStdString(), text.toStdString());
    EXPECT_FALSE(app.mainScreen()->isVisible());
    app.quit();
}

}  // namespace
}  // namespace vorlinde
