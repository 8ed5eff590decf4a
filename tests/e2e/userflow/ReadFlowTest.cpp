#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "UserFlowFixture.h"
#include "UserFlowSession.h"
#include "XSession.h"
#include "app/MainScreen.h"
#include "app/PanelAction.h"
#include "app/ReadSelectionCommand.h"
#include "app/ResultsDialog.h"
#include "app/SettingsDialog.h"
#include "app/VorlindeApplication.h"
#include "support/ZintEncoder.h"
#include "support/qt/SymbolPictures.h"

namespace vorlinde {
namespace {

using test::ZintEncoder;

// Characters that the keystroke language would take as syntax, and letters that trade
// places between the US and the German layout; the dialog shows, the clipboard holds and
// the target receives exactly the data.
const QString kCode128Data = QStringLiteral("Z{y|+^%~}()");
const QString kCode128Text = kCode128Data;
const QString kCode39Data = QStringLiteral("a{x}+Z");
const QString kEan13Data = QStringLiteral("400638133393");
const QString kEan13Text = QStringLiteral("4006381333931");

struct Symbols {
    QImage picture;
    QRect code128;  // where the Code 128 lies in the picture
    QRect ean13;    // and the EAN-13
};

// zint's drawing, modules of two pixels, bars 25 modules high.
QImage zint(int type, const QString& data) {
    return test::SymbolPictures::zint(type, data.toStdString(), "--scale=2 --height=25");
}

class ReadFlowTest : public UserFlowFixture {
  protected:
    // A page as a viewer shows it: a Code 128, a Code 39 and an EAN-13 on white, one below
    // the other.
    Symbols drawSymbols() {
        const std::vector<QImage> images{zint(ZintEncoder::CODE128, kCode128Data),
                                         zint(ZintEncoder::CODE39_FULL_ASCII, kCode39Data),
                                         zint(ZintEncoder::EAN13, kEan13Data)};
        Symbols symbols;
        symbols.picture = test::SymbolPictures::onWhitePage(images, QSize(), QPoint(30, 30), 50);
        // The last one below the others.
        int top = 30;
        for (std::size_t i = 0; i + 1 < images.size(); ++i) {
            top += images[i].height() + 50;
        }
        symbols.ean13 = QRect(QPoint(30, top), images.back().size());
        symbols.code128 = QRect(QPoint(30, 30), images.front().size());
        return symbols;
    }

    // Selects the part of the screen in the workspace, reads it and copies the text; the
    // text read.
    QString readAndCopy(const QRect& onScreen, bool pickSelectTool = true) {
        selectOnScreen(onScreen, pickSelectTool);
        readSelection();
        const QString text = barcodeText();
        copyToClipboard();
        return text;
    }
};

// The lines of a text that ends with a line break, in order.
QStringList sortedLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()) << "the text ends with a line break";
    lines.sort();
    return lines;
}

// As a new user would: Ctrl+Alt+B, make sure EAN-13 is on under "Options", select the symbols,
// read, choose the editor in the results dialog and send. The editor holds exactly the
// barcodes read, one Enter between two of them.
class SendIntoTargetFlowTest : public ReadFlowTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(SendIntoTargetFlowTest, TheTargetReceivesExactlyTheTextRead) {
    setKeyboardLayout(GetParam());
    const Symbols symbols = drawSymbols();
    const QRect shown = showPicture(symbols.picture, QPoint(40, 40));
    ASSERT_FALSE(shown.isEmpty());
    startTarget();
    ASSERT_EQ(received(), QString());

    captureWithHotkey();
    EXPECT_EQ(captured.copy(shown), symbols.picture) << "the capture is the screen as shown";
    checkInOptions(EAN13);
    selectOnScreen(shown);
    readSelection();

    // One line per symbol, in the engine's order.
    const QString text = barcodeText();
    QStringList expectedLines{kCode128Text, kCode39Data, kEan13Text};
    expectedLines.sort();
    EXPECT_EQ(sortedLines(text), expectedLines) << text.toStdString();
    sendTo(targetTitle());
    // Each barcode on a line of its own, the last without a line break: no suffix is chosen.
    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.chop(1);
    waitUntil([&] { return received() == expected; });
    // Nothing more arrives afterwards either.
    QThread::msleep(300);
    EXPECT_EQ(received(), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SendIntoTargetFlowTest, testing::Values("us", "de"));

// The clipboard path: one symbol selected, "Copy to clipboard"; another program reads the
// text, without a line break, after the dialog has closed.
TEST_F(ReadFlowTest, AnotherProgramPastesTheTextRead) {
    const Symbols symbols = drawSymbols();
    const QRect shown = showPicture(symbols.picture, QPoint(40, 40));
    ASSERT_FALSE(shown.isEmpty());

    captureWithHotkey();
    EXPECT_EQ(readAndCopy(symbols.code128.translated(shown.topLeft())), kCode128Text);

    EXPECT_EQ(clipboardOfAnotherProgram(), kCode128Text.toLatin1());
}

// The misfire: after a read and an annotation the next capture kept the old selection and
// the annotation mode, the user's drag selected nothing and "Read" decoded the old
// rectangle. Every capture starts with the Select tool and no selection; fresh settings read
// product codes.
TEST_F(ReadFlowTest, NextCaptureReadsWhatTheUserSelectsInIt) {
    const Symbols symbols = drawSymbols();
    const QRect shown = showPicture(symbols.picture, QPoint(40, 40));
    ASSERT_FALSE(shown.isEmpty());
    captureWithHotkey();
    EXPECT_EQ(readAndCopy(symbols.code128.translated(shown.topLeft())), kCode128Text);
    clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::Box); });
    dragAcross(QRect(shown.topLeft() + QPoint(2, 2), QSize(20, 20)));

    captureWithHotkey();
    // The user drags at once, without choosing the Select tool again.
    EXPECT_EQ(readAndCopy(symbols.ean13.translated(shown.topLeft()), false), kEan13Text);
}

// The misfire: with the chosen window closed, "Send" closed the dialog and typed nothing
// anywhere, unsaid. Now a message says so, and the dialog stays with its text for another
// window or the clipboard.
TEST_F(ReadFlowTest, SendingToAClosedWindowSaysSoAndKeepsTheText) {
    const Symbols symbols = drawSymbols();
    const QRect shown = showPicture(symbols.picture, QPoint(40, 40));
    ASSERT_FALSE(shown.isEmpty());
    startTarget();
    workInTarget();
    captureWithHotkey();
    selectOnScreen(symbols.code128.translated(shown.topLeft()));
    readSelection();
    ASSERT_EQ(barcodeText(), kCode128Text);
    closeTarget();

    clickOn([]() -> QWidget* { return vorlinde().readCommand()->resultsDialog().sendKeysButton; });
    const auto message = []() -> QMessageBox* {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    };
    ASSERT_TRUE(waitForWindow([message]() -> QWidget* { return message(); }))
        << "no message about the closed window";
    const QString said = onGui<QString>([message] { return message()->text(); });
    EXPECT_TRUE(said.startsWith(
        QStringLiteral("\"%1\" could not be brought to the front").arg(targetTitle())))
        << said.toStdString();
    clickOn([message]() -> QWidget* { return message()->button(QMessageBox::Ok); });

    ASSERT_TRUE(waitForWindow([]() -> QWidget* {
        return &vorlinde().readCommand()->resultsDialog();
    })) << "the results dialog did not stay";
    EXPECT_EQ(barcodeText(), kCode128Text);
    EXPECT_EQ(received(), QString()) << "nothing was typed into the closed window";
    copyToClipboard();
    EXPECT_EQ(clipboardOfAnotherProgram(), kCode128Text.toLatin1())
        << "the text is still there to copy";
}

// GS1 data with a group separator after the variable-length field (10).
struct GroupSeparatorCase {
    const char* name;
    int choice;  // the entry of "GS1 group separator types"
    QString text;
    QString received;
};

class GroupSeparatorFlowTest : public ReadFlowTest,
                               public testing::WithParamInterface<GroupSeparatorCase> {};

// The target is the window the user came from: the results dialog has it chosen already.
TEST_P(GroupSeparatorFlowTest, TheTargetReceivesTheGroupSeparatorAsChosen) {
    const GroupSeparatorCase& c = GetParam();
    setKeyboardLayout("us");
    const QImage gs1 =
        zint(ZintEncoder::GS1_128, QStringLiteral("[01]09501101530003[10]AB12[21]x7"));
    const QRect shown = showPicture(gs1, QPoint(40, 40));
    ASSERT_FALSE(shown.isEmpty());
    startTarget();
    workInTarget();

    captureWithHotkey();
    chooseGroupSeparatorInOptions(c.choice, c.text);
    selectOnScreen(shown);
    readSelection();
    EXPECT_EQ(barcodeText(), QStringLiteral("0109501101530003"
                                            "10AB12\x1d"
                                            "21x7"));
    EXPECT_EQ(onGui<QString>([] {
                  const QListWidgetItem* chosen =
                      vorlinde().readCommand()->resultsDialog().applicationList->currentItem();
                  return chosen != nullptr ? chosen->text() : QString();
              }),
              targetTitle())
        << "the window the user came from is preselected";
    sendTo(targetTitle());
    waitUntil([&] { return received() == c.received; });
    QThread::msleep(300);
    EXPECT_EQ(received(), c.received);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GroupSeparatorFlowTest,
    testing::Values(GroupSeparatorCase{"Character", 0, QString(),
                                       QStringLiteral("0109501101530003"
                                                      "10AB12\x1d"
                                                      "21x7")},
                    GroupSeparatorCase{"Nothing", 1, QString(),
                                       QStringLiteral("010950110153000310AB1221x7")},
                    // Typed as it reads, not as key commands.
                    GroupSeparatorCase{"Text", 2, QStringLiteral("{TAB}+"),
                                       QStringLiteral("010950110153000310AB12{TAB}+21x7")}),
    [](const testing::TestParamInfo<GroupSeparatorCase>& each) { return each.param.name; });

}  // namespace
}  // namespace vorlinde
