/*
 * Checks how read results leave the application on an X server shared by the whole test program.
 * One test copies through the results dialog's copy button; the other follows the whole path from
 * reading a selection to typing into a target window. For the clipboard test, the xclip program
 * reads the text while this program's event loop keeps running, because the clipboard owner has to
 * answer xclip's request. For the send test, two generated symbols are placed on an image. The
 * read command's dialog hook is replaced so that it picks the target and presses send, and the
 * target's file is then compared with the dialog text, once per layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "XSessionTestRun.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/ReadSelectionCommand.h"
#include "app/ResultsDialog.h"
#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "app/logic/BarcodeReport.h"
#include "platform/fake/FakeScreenCapture.h"
#include "platform/fake/FakeSettingsStore.h"
#include "platform/x11/X11Platform.h"
#include "support/ZintEncoder.h"
#include "support/qt/SymbolPictures.h"

namespace vorlinde {
namespace {

using test::ZintEncoder;

// This must equal the title the target is started with and the entry that the dialog's application
// list shows for it.
const QString TARGET_TITLE = QStringLiteral("Vorlinde read target");

// Runs a program to its end while this program's events go on, so that it can ask us for
// the clipboard; its standard output.
QByteArray runAlongside(const QString& program, const QStringList& arguments) {
    // The local loop ends when the process finishes or after 15 s. Output is read in both cases,
    // so a hung reader yields whatever it printed and the comparison fails.
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    return process.readAllStandardOutput();
}

// Qt events are processed between checks so that this program's windows and X connection keep
// answering while it waits; the limit is 15 s.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// Builds one decoded result from a symbology and its text, as the dialog's report expects.
BarcodeData result(std::int32_t symbology, const std::string& text) {
    BarcodeData data;
    data.setSymbology(symbology);
    data.setData(text);
    return data;
}

TEST(ClipboardTest, AnotherProgramReadsTheTextAfterTheDialogHasGone) {
    {
        ResultsDialog dialog;
        dialog.showReport(BarcodeReport({result(CODE128, "12+34~~{x}"), result(CODE39, "(Z)")}),
                          {});
        dialog.show();
        dialog.copyButton->click();
    }
    // Each result is followed by "\r\n", the last one included.
    EXPECT_EQ(runAlongside(QStringLiteral(VORLINDE_XCLIP_PROGRAM),
                           {QStringLiteral("-o"), QStringLiteral("-selection"),
                            QStringLiteral("clipboard")}),
              QByteArray("12+34~~{x}\r\n(Z)\r\n"));
}

QImage screenWith(const std::vector<QImage>& symbols) {
    // The page is 900 by 600, the same size as the selection rectangle the send test uses, so that
    // selection covers the whole page.
    return test::SymbolPictures::onWhitePage(symbols, QSize(900, 600), QPoint(60, 40), 80);
}

// zint's drawing with modules of two pixels.
QImage zintPicture(int type, std::string_view data) {
    return test::SymbolPictures::zint(type, data, "--scale=2");
}

// From the read command to the target window: the user reads two symbols, chooses the
// target in the results dialog and sends; the target holds exactly the dialog's text.
class SendIntoTargetTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        XSession& session = XSessionTestRun::session();
        ASSERT_TRUE(session.setKeyboardLayout(GetParam()));
        ASSERT_TRUE(folder.isValid());
        output = folder.filePath(QStringLiteral("received.txt"));
        target =
            session.start({VORLINDE_KEYS_TARGET, TARGET_TITLE.toStdString(), output.toStdString()});
        // The settings file lives in the temporary folder, so the test writes no settings outside
        // it.
        platform = std::make_unique<X11Platform>(QIcon(), QString(),
                                                 folder.filePath(QStringLiteral("settings.conf")));
        sender = std::make_unique<TextSender>(*platform, [](std::string_view) {});
        // The dialog lists only windows the sender can see, so setup waits until the target's
        // window is listed and visible.
        ASSERT_TRUE(waitUntil([&] {
            const auto windows = sender->topLevelWindows();
            return std::any_of(windows.begin(), windows.end(), [](const TopLevelWindow& w) {
                return w.title == TARGET_TITLE.toStdString() && w.visible;
            });
        }));
    }
    // The session outlives each test and each layout, so only the target started for this test is
    // stopped.
    void TearDown() override { XSessionTestRun::session().stop(target); }

    QString received() const {
        QFile file(output);
        // A file that cannot be opened reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    QString output;
    pid_t target = -1;
    std::unique_ptr<X11Platform> platform;
    std::unique_ptr<TextSender> sender;
};

TEST_P(SendIntoTargetTest, TargetReceivesExactlyTheDialogsText) {
    FakeScreenCapture capture;
    MainScreen mainScreen(capture);
    std::vector<QString> messages;
    // Messages and error reports both go into one list instead of dialogs the user would have to
    // close, and the test expects that list to stay empty.
    mainScreen.dialogs().showMessage = [&](QWidget*, const QString& text) {
        messages.push_back(text);
    };
    mainScreen.dialogs().reportError = mainScreen.dialogs().showMessage;
    FakeSettingsStore store;
    SettingsModel settings(store);
    Settings quick = settings.current();
    quick.values.keyDelay = 100;
    // keyDelay is raised to 100 through apply, and the assertion expects apply to return false for
    // this change.
    ASSERT_FALSE(settings.apply(quick));
    ReadSelectionCommand command(mainScreen, settings, *sender);
    // The hook replaces user interaction: it selects the single entry whose title matches exactly
    // and clicks send. An ASSERT failure inside the lambda returns only from the lambda.
    command.showDialog = [](ResultsDialog& dialog) {
        const auto items = dialog.applicationList->findItems(TARGET_TITLE, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        dialog.applicationList->setCurrentItem(items[0]);
        dialog.sendKeysButton->click();
    };
    mainScreen.imageView()->setPicture(
        screenWith({zintPicture(ZintEncoder::CODE128, "12+34~(y)Z^%"),
                    zintPicture(ZintEncoder::CODE39_FULL_ASCII, "a{x}+Z")}));
    mainScreen.imageView()->setSelection(QRect(0, 0, 900, 600));

    command.readSelection();

    EXPECT_TRUE(messages.empty());
    // The order of the two results is not fixed, so both orders are accepted.
    const QString shown = command.resultsDialog().barcodeText;
    // Exactly the data: a tilde is one tilde, the braces of full-ASCII Code 39 are braces.
    EXPECT_TRUE(shown == "12+34~(y)Z^%\r\na{x}+Z\r\n" || shown == "a{x}+Z\r\n12+34~(y)Z^%\r\n")
        << shown.toStdString();
    // One Enter between the two, none after the last: no suffix is chosen.
    QString expected = shown;
    // For example, "12+34~(y)Z^%\r\na{x}+Z\r\n" becomes "12+34~(y)Z^%\na{x}+Z\n". chop(1) then
    // drops the final "\n", because no Enter follows the last result.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.chop(1);
    // The wait's result is ignored; the check 300 ms later also catches keys that arrive late.
    waitUntil([&] { return received() == expected; });
    QThread::msleep(300);
    EXPECT_EQ(received(), expected);
}

// Runs once per layout, which SetUp applies to the shared session before starting the target.
INSTANTIATE_TEST_SUITE_P(Layouts, SendIntoTargetTest, ::testing::Values("us", "de"));

}  // namespace
}  // namespace vorlinde
