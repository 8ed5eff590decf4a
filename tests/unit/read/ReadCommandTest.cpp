/*
 * Drives ReadCommand from the picture to the filled results dialog. A screen-like picture with
 * symbols drawn by the zint program goes into the main screen's image view, and a selection is
 * set. SpeedButton20Click then reads the selection into TfBarcodes. The fixture swaps the message
 * and error dialogs, the window list and the showing of the dialog for recorders, so tests compare
 * what was said and how often the dialog would have opened. The second fixture runs TfBarcodes
 * alone with recording services for activating, pausing, typing and copying. Where two symbols are
 * read, either order is accepted.
 */
#include "app/ReadCommand.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/ImageView.h"
#include "app/TfBarcodes.h"
#include "app/TfMainScreen.h"
#include "app/TfSetup.h"
#include "app/logic/BarcodeReport.h"
#include "platform/fake/FakeScreenCapture.h"
#include "platform/fake/FakeSettingsStore.h"

namespace vorlinde {
namespace {

// A symbol drawn by zint (type by zint's number), loaded as a picture.
QImage zintPicture(int type, const QString& data) {
    // The folder is deleted when this function returns, but QImage has already loaded the file by
    // then. If zint fails, the path is missing and a null picture comes back.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("symbol.png"));
    QProcess::execute(QStringLiteral(VORLINDE_ZINT_PROGRAM),
                      {QStringLiteral("-b"), QString::number(type), QStringLiteral("-d"), data,
                       QStringLiteral("--scale=2"), QStringLiteral("-o"), path});
    return QImage(path);
}

// Type numbers passed to zint with -b.
constexpr int ZINT_CODE128 = 20;
constexpr int ZINT_CODE39 = 8;

// A screen-like picture with the symbols one below the other on white.
QImage screenWith(const std::vector<QImage>& symbols) {
    QImage screen(800, 600, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    // The first symbol's top is at 40 and each next one starts 80 pixels below the previous one's
    // bottom, all 60 pixels from the left; the selection test relies on these numbers.
    int top = 40;
    for (const QImage& symbol : symbols) {
        painter.drawImage(60, top, symbol);
        top += symbol.height() + 80;
    }
    return screen;
}

class ReadCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mainScreen.dialogs().showMessage = [this](QWidget*, const QString& text) {
            messages.push_back(text);
        };
        mainScreen.dialogs().reportError = [this](QWidget*, const QString& text) {
            errors.push_back(text);
        };
        // Every read sees the five windows below instead of the real desktop, and showing the
        // dialog is only counted.
        command.topLevelWindows = [this] { return windows; };
        command.showDialog = [this](TfBarcodes&) { ++dialogsShown; };
    }

    void select(const QImage& picture, const QRect& rect) {
        mainScreen.ImageView1()->setPicture(picture);
        mainScreen.ImageView1()->setSelection(rect);
    }

    FakeScreenCapture capture;
    TfMainScreen mainScreen{capture};
    FakeSettingsStore store;
    bool startupHelp = false;
    TfSetup setup{store, nullptr, startupHelp};
    ReadCommand command{mainScreen, setup};
    // Among these are a title differing only in case, a hidden window and an untitled one. The
    // dialog lists just calculator and Editor, in that order, so those three are left out and the
    // rest sorted without regard to case.
    std::vector<TopLevelWindow> windows{{1, "Editor", true},
                                        {2, "editor", true},
                                        {3, "Hidden", false},
                                        {4, "", true},
                                        {5, "calculator", true}};
    std::vector<QString> messages;
    std::vector<QString> errors;
    int dialogsShown = 0;
};

TEST_F(ReadCommandTest, WithoutSelectionAsksForOne) {
    mainScreen.ImageView1()->setPicture(screenWith({zintPicture(ZINT_CODE128, "ABC")}));
    // A picture alone is not enough: without a selection the command only asks for one.
    command.SpeedButton20Click();
    EXPECT_EQ(messages, std::vector<QString>{"You have to select the barcode first!"});
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(ReadCommandTest, NothingFoundLeavesTheDialogAlone) {
    select(screenWith({}), QRect(0, 0, 400, 300));
    command.SpeedButton20Click();
    EXPECT_EQ(messages, std::vector<QString>{"No barcode found !"});
    EXPECT_EQ(dialogsShown, 0);
    // After a failed read the dialog keeps an empty BarcodeText.
    EXPECT_TRUE(command.Barcodes().BarcodeText.isEmpty());
}

TEST_F(ReadCommandTest, OneResultFillsTheDialog) {
    select(screenWith({zintPicture(ZINT_CODE128, "ABC")}), QRect(0, 0, 800, 600));
    command.SpeedButton20Click();
    ASSERT_EQ(dialogsShown, 1);
    EXPECT_TRUE(messages.empty());
    const TfBarcodes& dialog = command.Barcodes();
    EXPECT_EQ(dialog.windowTitle(), "Barcode(s) read");
    // Traced: the count line, then "Content : " with the text, then "Symbologies : " with each
    // name followed by a space.
    EXPECT_EQ(dialog.Memo1->toPlainText(),
              "1 barcode(s) has been read.\nContent : ABC\nSymbologies : CODE 128 ");
    EXPECT_EQ(dialog.BarcodeText, "ABC");
    EXPECT_EQ(dialog.Label1->text(), "List of running applications : ");
    ASSERT_EQ(dialog.ListBox1->count(), 2);
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), "calculator");
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), "Editor");
}

TEST_F(ReadCommandTest, TwoResultsEachEndWithALineBreak) {
    select(screenWith({zintPicture(ZINT_CODE128, "123"), zintPicture(ZINT_CODE39, "456")}),
           QRect(0, 0, 800, 600));
    command.SpeedButton20Click();
    ASSERT_EQ(dialogsShown, 1);
    const QString text = command.Barcodes().BarcodeText;
    const bool code128First = text.startsWith("123");
    EXPECT_EQ(text, code128First ? "123\r\n456\r\n" : "456\r\n123\r\n");
    // The memo shows each CR LF as one line break, so two results leave an empty line before
    // Symbologies.
    EXPECT_EQ(command.Barcodes().Memo1->toPlainText(),
              code128First ? "2 barcode(s) has been read.\nContent : 123\n456\n\n"
                             "Symbologies : CODE 128 Code 3 of 9 "
                           : "2 barcode(s) has been read.\nContent : 456\n123\n\n"
                             "Symbologies : Code 3 of 9 CODE 128 ");
}

TEST_F(ReadCommandTest, OnlyTheSelectedPixelsAreRead) {
    const QImage screen =
        screenWith({zintPicture(ZINT_CODE128, "TOP"), zintPicture(ZINT_CODE39, "BOTTOM")});
    // The selection ends 20 pixels below the top symbol, and the lower symbol starts 80 pixels
    // below it, so only TOP is inside.
    select(screen, QRect(0, 0, 800, 40 + zintPicture(ZINT_CODE128, "TOP").height() + 20));
    command.SpeedButton20Click();
    EXPECT_EQ(command.Barcodes().BarcodeText, "TOP");
}

TEST_F(ReadCommandTest, UncheckedSymbologiesAreNotRead) {
    select(screenWith({zintPicture(ZINT_CODE128, "ABC")}), QRect(0, 0, 800, 600));
    // With every box unchecked nothing is found. Checking Code 39 alone still misses the Code 128
    // symbol, giving a second message; only checking Code 128 opens the dialog.
    for (QCheckBox* box : {setup.cbCode128, setup.cbEAN8, setup.cbEAN13, setup.cbUPCA, setup.cbUPCE,
                           setup.cbCODE39, setup.cbINTERLEAVED25, setup.cbIDENTCODE}) {
        box->setChecked(false);
    }
    command.SpeedButton20Click();
    EXPECT_EQ(messages, std::vector<QString>{"No barcode found !"});
    setup.cbCODE39->setChecked(true);
    command.SpeedButton20Click();
    EXPECT_EQ(messages.size(), 2u);
    setup.cbCode128->setChecked(true);
    command.SpeedButton20Click();
    EXPECT_EQ(dialogsShown, 1);
}

// The results dialog on its own, with recording services.
class ResultsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TfBarcodes::Services& services = dialog.services();
        services.showMessage = [this](QWidget*, const QString& text) {
            calls.push_back("message " + text.toStdString());
        };
        services.reportError = [this](QWidget*, const QString& text) {
            calls.push_back("error " + text.toStdString());
        };
        // A fixed 250 keeps the recorded pause predictable, between activation and typing.
        services.keystrokeDelay = [] { return 250; };
        services.sleep = [this](int ms) { calls.push_back("sleep " + std::to_string(ms)); };
        services.activateTargetWindow = [this](const std::string& title) {
            calls.push_back("activate " + title);
            // The activator always answers false here, yet the send below still pauses and types.
            return false;
        };
        services.typeText = [this](const std::string& text) { calls.push_back("type " + text); };
        BarcodeData one;
        // This dialog takes the escaped text of each result; the plus, tilde and braces reach the
        // keystrokes unchanged.
        one.setText("12+34~{x}");
        BarcodeData two;
        two.setText("(Z)");
        dialog.showReport(BarcodeReport({one, two}), {"Editor", "Terminal"});
        dialog.show();
    }

    TfBarcodes dialog;
    std::vector<std::string> calls;
};

TEST_F(ResultsDialogTest, SendingWithoutChoiceKeepsTheDialogOpen) {
    // Button2 sends; with no application chosen it only shows a message and stays open.
    dialog.Button2->click();
    EXPECT_EQ(calls, std::vector<std::string>{"message No application selected!"});
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ResultsDialogTest, SendingActivatesWaitsAndTypesTheTextAsShown) {
    dialog.ListBox1->setCurrentRow(1);
    dialog.Button2->click();
    // Typed text is both results, each ending in CR LF; the dialog then closes as accepted.
    EXPECT_EQ(calls, (std::vector<std::string>{"activate Terminal", "sleep 250",
                                               "type 12+34~{x}\r\n(Z)\r\n"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ResultsDialogTest, ErrorWhileSendingIsReportedAndTheDialogStays) {
    // An exception from typing becomes an error report with its message, after activation and the
    // pause were already recorded.
    dialog.services().typeText = [](const std::string&) { throw std::runtime_error("broken"); };
    dialog.ListBox1->setCurrentRow(0);
    dialog.Button2->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"activate Editor", "sleep 250", "error broken"}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ResultsDialogTest, CopyPutsTheTextOnTheClipboardAndCloses) {
    // Button1 puts the same joined text on the clipboard and closes the dialog.
    dialog.Button1->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12+34~{x}\r\n(Z)\r\n");
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace vorlinde
