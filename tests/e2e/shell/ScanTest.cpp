// "Scan and send" as a user runs it: a key bound in the desktop's settings runs
// `vorlinde --scan` while a barcode is on the screen, and its text arrives in the window the
// user was typing in, an editor or a terminal, under the US and the German layout.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <string>

#include "X11Desktop.h"
#include "support/ZintEncoder.h"

namespace vorlinde::e2e {
namespace {

using test::ZintEncoder;

// Characters that sit on other keys or need Shift or AltGr under the German layout, and the
// letters that trade places with it.
const std::string SCANNED = "Zy+1{|}~ab";

enum class Target { Editor, Terminal };

struct ScanCase {
    const char* name;
    const char* layout;
    Target target;
};

class ScanTest : public testing::Test {
  protected:
    void SetUp() override {
        desktop = std::make_unique<X11Desktop>(true);
        ASSERT_TRUE(desktop->ready() && desktop->error().isEmpty())
            << desktop->error().toStdString();
        desktop->writeConfig("[General]\nStartupHelp=0\nKeyDelay=100\n");
        received = folder.filePath(QStringLiteral("received.txt"));
    }

    // Viewers showing zint's symbols of `data`, with their quiet zones, one below the other
    // under where the target windows open.
    void showBarcodes(const std::vector<std::string>& data) {
        for (std::size_t i = 0; i < data.size(); ++i) {
            const QString picture = folder.filePath(QStringLiteral("symbol%1.png").arg(i));
            ZintEncoder::writePicture(ZintEncoder::CODE128, data[i], picture.toStdString(),
                                      "--scale=2 --whitesp=10 --height=25");
            const QString title = QStringLiteral("Barcode %1").arg(i);
            desktop->start(
                QStringLiteral(VORLINDE_PICTURE_VIEWER),
                {title, picture, QStringLiteral("80"), QString::number(420 + 150 * int(i))});
            ASSERT_FALSE(waitForWindow(title).empty());
        }
    }

    // The window the user types in; it takes the focus as it opens.
    void startTarget(Target target) {
        const QString title = QStringLiteral("Scan target");
        if (target == Target::Editor) {
            desktop->start(QStringLiteral(VORLINDE_KEYS_TARGET), {title, received});
        } else {
            // Raw input, so that each character reaches the file as it is typed.
            desktop->start(QStringLiteral(VORLINDE_XTERM_PROGRAM),
                           {QStringLiteral("-T"), title, QStringLiteral("-e"),
                            QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                            QStringLiteral("stty -icanon -echo; exec cat > \"$0\""), received});
        }
        ASSERT_FALSE(waitForWindow(title).empty());
        // The window manager gives the new window the focus once it is mapped.
        QThread::msleep(500);
    }

    std::vector<unsigned long> waitForWindow(const QString& title) {
        std::vector<unsigned long> windows;
        X11Desktop::waitFor([&] {
            windows = desktop->visibleWindows(title);
            return !windows.empty();
        });
        return windows;
    }

    QByteArray receivedText() const {
        QFile file(received);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // `vorlinde --scan` with no instance running: one starts, scans and stays in the tray.
    QProcess& scan() {
        return desktop->start(QStringLiteral(VORLINDE_EXECUTABLE), {QStringLiteral("--scan")});
    }

    void quit() {
        QProcess& quitting =
            desktop->start(QStringLiteral(VORLINDE_EXECUTABLE), {QStringLiteral("--quit")});
        EXPECT_TRUE(quitting.waitForFinished(10000));
    }

    QTemporaryDir folder;
    QString received;
    std::unique_ptr<X11Desktop> desktop;
};

class ScanIntoTarget : public ScanTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanIntoTarget, OneBarcodeArrivesInTheWindowTheUserCameFrom) {
    ASSERT_TRUE(desktop->setKeyboardLayout(QString::fromLatin1(GetParam().layout)));
    showBarcodes({SCANNED});
    startTarget(GetParam().target);
    QProcess& vorlinde = scan();
    const QByteArray expected = QByteArray::fromStdString(SCANNED);
    EXPECT_TRUE(X11Desktop::waitFor([&] { return receivedText() == expected; }, 20000))
        << receivedText().toStdString() << "\n"
        << vorlinde.readAllStandardError().toStdString();
    EXPECT_EQ(vorlinde.state(), QProcess::Running) << "it stays in the tray";
    quit();
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndTargets, ScanIntoTarget,
                         testing::Values(ScanCase{"EditorUs", "us", Target::Editor},
                                         ScanCase{"EditorGerman", "de", Target::Editor},
                                         ScanCase{"TerminalUs", "us", Target::Terminal},
                                         ScanCase{"TerminalGerman", "de", Target::Terminal}),
                         [](const testing::TestParamInfo<ScanCase>& each) {
                             return std::string(each.param.name);
                         });

// "After each barcode typed: Enter" in the settings: the form field gets the barcode and
// the Enter that submits it, once.
TEST_F(ScanTest, EnterChosenFollowsTheBarcode) {
    desktop->writeConfig("[General]\nStartupHelp=0\nKeyDelay=100\nSuffix=1\n");
    showBarcodes({SCANNED});
    startTarget(Target::Editor);
    QProcess& vorlinde = scan();
    const QByteArray expected = QByteArray::fromStdString(SCANNED + "\n");
    EXPECT_TRUE(X11Desktop::waitFor([&] { return receivedText() == expected; }, 20000))
        << receivedText().toStdString() << "\n"
        << vorlinde.readAllStandardError().toStdString();
    // Nothing more arrives afterwards either.
    QThread::msleep(300);
    EXPECT_EQ(receivedText(), expected);
    quit();
}

// With two barcodes on the screen the program cannot know which one is meant: the results
// dialog asks (with the window the user came from chosen, which the read command's tests
// check), and nothing is typed meanwhile.
TEST_F(ScanTest, SeveralBarcodesOpenTheResultsDialogAndTypeNothing) {
    showBarcodes({"FIRST-1", "SECOND-2"});
    startTarget(Target::Editor);
    QProcess& vorlinde = scan();
    EXPECT_FALSE(waitForWindow(QStringLiteral("Barcodes read")).empty())
        << vorlinde.readAllStandardError().toStdString();
    EXPECT_EQ(receivedText(), QByteArray());
    quit();
}

}  // namespace
}  // namespace vorlinde::e2e
