/*
 * Tests ReadSelectionCommand, which reads barcodes from the image view and fills a ResultsDialog.
 * It reads the selection, or the whole picture when nothing is selected, using the symbologies and
 * Code 39 option held by a SettingsModel. FakePlatformServices stands behind the screen, the
 * settings store and the TextSender, so window activation, keystrokes and pauses are recorded; the
 * dialog's message, error and show calls are swapped for recorders. Settings change only through
 * settings.apply, whose result each test asserts false before reading. The second fixture drives
 * ResultsDialog alone, covering row selection, group separator rules, suffixes, and the refusal to
 * type when the target window cannot be raised.
 */
#include "app/ReadSelectionCommand.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/ResultsDialog.h"
#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "app/logic/BarcodeReport.h"
#include "platform/fake/FakePlatformServices.h"
#include "support/ZintEncoder.h"
#include "support/qt/AccessibleNames.h"
#include "support/qt/SymbolPictures.h"

namespace vorlinde {
namespace {

using test::ZintEncoder;

// A screen-like picture with the symbols one below the other on white.
QImage screenWith(const std::vector<QImage>& symbols) {
    // The point and the 80 place the first symbol and space the rest. The selection test below
    // relies on the first symbol's top being at 40 and the next one starting further down than 20
    // pixels below its bottom.
    return test::SymbolPictures::onWhitePage(symbols, QSize(800, 600), QPoint(60, 40), 80);
}

// zint's drawing with modules of two pixels.
QImage zintPicture(int type, std::string_view data) {
    // --scale=2 goes to zint as given.
    return test::SymbolPictures::zint(type, data, "--scale=2");
}

class ReadSelectionCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mainScreen.dialogs().showMessage = [this](QWidget*, const QString& text) {
            messages.push_back(text);
        };
        mainScreen.dialogs().reportError = [this](QWidget*, const QString& text) {
            errors.push_back(text);
        };
        // A title differing only in case, a hidden window and an untitled one are left out of the
        // dialog's list, leaving calculator then Editor.
        platform.windows.windows = {{1, "Editor", true},
                                    {2, "editor", true},
                                    {3, "Hidden", false},
                                    {4, "", true},
                                    {5, "calculator", true}};
        // Showing the dialog is only counted, so it is filled but never opened.
        command.showDialog = [this](ResultsDialog&) { ++dialogsShown; };
    }

    void select(const QImage& picture, const QRect& rect) {
        mainScreen.imageView()->setPicture(picture);
        mainScreen.imageView()->setSelection(rect);
    }

    // Only the symbologies change: settings with every other value as the defaults.
    void useSymbologies(std::int32_t symbologies) {
        // Starting from the current settings keeps every other value as it is; a false apply is
        // required before the next read.
        Settings changed = settings.current();
        changed.values.symbologies = symbologies;
        ASSERT_FALSE(settings.apply(changed));
    }

    FakePlatformServices platform;
    MainScreen mainScreen{platform.screen};
    SettingsModel settings{platform.store};
    // The sender gets the fake platform and a callback that ignores its string.
    TextSender sender{platform, [](std::string_view) {}};
    // Declared after the screen, settings and sender it refers to, so those are built before it
    // and destroyed after it.
    ReadSelectionCommand command{mainScreen, settings, sender};
    std::vector<QString> messages;
    std::vector<QString> errors;
    int dialogsShown = 0;
};

// Nothing selected: the whole capture is read (it used to refuse and ask for a selection).
TEST_F(ReadSelectionCommandTest, WithoutSelectionTheWholeCaptureIsRead) {
    mainScreen.imageView()->setPicture(screenWith(
        {zintPicture(ZintEncoder::CODE128, "TOP"), zintPicture(ZintEncoder::CODE39, "BOTTOM")}));
    // The test depends on there being no selection, so this is asserted rather than assumed.
    ASSERT_FALSE(mainScreen.imageView()->hasSelection());
    command.readSelection();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(dialogsShown, 1);
    const QString text = command.resultsDialog().barcodeText;
    // Both symbols are in the whole picture, and the reader's order is not fixed.
    EXPECT_TRUE(text == "TOP\r\nBOTTOM\r\n" || text == "BOTTOM\r\nTOP\r\n") << text.toStdString();
}

TEST_F(ReadSelectionCommandTest, WithoutPictureNothingIsReadAndThatIsSaid) {
    // An empty image view gives a message, not an error, and no dialog.
    mainScreen.imageView()->clearPicture();
    command.readSelection();
    EXPECT_EQ(messages,
              std::vector<QString>{"There is no picture to read: take a screenshot first."});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(ReadSelectionCommandTest, NothingFoundLeavesTheDialogAlone) {
    select(screenWith({}), QRect(0, 0, 400, 300));
    command.readSelection();
    EXPECT_EQ(messages, std::vector<QString>{"No barcode found !"});
    EXPECT_EQ(dialogsShown, 0);
    // A failed read leaves no text in the dialog.
    EXPECT_TRUE(command.resultsDialog().barcodeText.isEmpty());
}

TEST_F(ReadSelectionCommandTest, OneResultFillsTheDialog) {
    select(screenWith({zintPicture(ZintEncoder::CODE128, "ABC")}), QRect(0, 0, 800, 600));
    command.readSelection();
    ASSERT_EQ(dialogsShown, 1);
    EXPECT_TRUE(messages.empty());
    const ResultsDialog& dialog = command.resultsDialog();
    EXPECT_EQ(dialog.windowTitle(), "Barcodes read");
    EXPECT_EQ(dialog.headlineLabel->text(), "1 barcode read.");
    ASSERT_EQ(dialog.barcodeTable->rowCount(), 1);
    // Each barcode gets one row, with the symbology and the data in their own columns.
    EXPECT_EQ(dialog.barcodeTable->item(0, ResultsDialog::SYMBOLOGY_COLUMN)->text(), "CODE 128");
    EXPECT_EQ(dialog.barcodeTable->item(0, ResultsDialog::DATA_COLUMN)->text(), "ABC");
    EXPECT_EQ(dialog.barcodeText, "ABC");
    EXPECT_EQ(dialog.applicationsLabel->text(), "Running applications:");
    // Same list as the other fixture: hidden, untitled and case-only duplicate windows are dropped
    // and the rest sorted without regard to case.
    ASSERT_EQ(dialog.applicationList->count(), 2);
    EXPECT_EQ(dialog.applicationList->item(0)->text(), "calculator");
    EXPECT_EQ(dialog.applicationList->item(1)->text(), "Editor");
}

TEST_F(ReadSelectionCommandTest, TwoResultsEachEndWithALineBreak) {
    select(screenWith(
               {zintPicture(ZintEncoder::CODE128, "123"), zintPicture(ZintEncoder::CODE39, "456")}),
           QRect(0, 0, 800, 600));
    command.readSelection();
    ASSERT_EQ(dialogsShown, 1);
    const QString text = command.resultsDialog().barcodeText;
    const bool code128First = text.startsWith("123");
    EXPECT_EQ(text, code128First ? "123\r\n456\r\n" : "456\r\n123\r\n");
    const ResultsDialog& dialog = command.resultsDialog();
    EXPECT_EQ(dialog.headlineLabel->text(), "2 barcodes read.");
    // Each symbology stays beside its own data.
    ASSERT_EQ(dialog.barcodeTable->rowCount(), 2);
    // The order of rows is not fixed, so each row is checked by its data: 123 must sit beside CODE
    // 128, anything else beside Code 3 of 9.
    for (int row = 0; row < 2; ++row) {
        const QString data = dialog.barcodeTable->item(row, ResultsDialog::DATA_COLUMN)->text();
        EXPECT_EQ(dialog.barcodeTable->item(row, ResultsDialog::SYMBOLOGY_COLUMN)->text(),
                  data == "123" ? "CODE 128" : "Code 3 of 9")
            << data.toStdString();
    }
}

TEST_F(ReadSelectionCommandTest, OnlyTheSelectedPixelsAreRead) {
    const QImage screen = screenWith(
        {zintPicture(ZintEncoder::CODE128, "TOP"), zintPicture(ZintEncoder::CODE39, "BOTTOM")});
    // The first symbol's top is at 40, so the selection stops 20 pixels below it and leaves out
    // the second symbol.
    select(screen, QRect(0, 0, 800, 40 + zintPicture(ZintEncoder::CODE128, "TOP").height() + 20));
    command.readSelection();
    EXPECT_EQ(command.resultsDialog().barcodeText, "TOP");
}

TEST_F(ReadSelectionCommandTest, UncheckedSymbologiesAreNotRead) {
    select(screenWith({zintPicture(ZintEncoder::CODE128, "ABC")}), QRect(0, 0, 800, 600));
    // Zero turns every symbology off. CODE39 alone still misses the Code 128 symbol, giving a
    // second message, and adding CODE128 finds it.
    useSymbologies(0);
    command.readSelection();
    EXPECT_EQ(messages, std::vector<QString>{"No barcode found !"});
    useSymbologies(CODE39);
    command.readSelection();
    EXPECT_EQ(messages.size(), 2u);
    useSymbologies(CODE39 + CODE128);
    command.readSelection();
    EXPECT_EQ(dialogsShown, 1);
}

TEST_F(ReadSelectionCommandTest, Code39FullAsciiFollowsTheSetting) {
    // A plain Code 39 symbol holding "+A", which full ASCII reads as "a".
    select(screenWith({zintPicture(ZintEncoder::CODE39, "X+AY")}), QRect(0, 0, 800, 600));
    // With the settings as they start, full ASCII is on, so +A reads as a.
    command.readSelection();
    EXPECT_EQ(command.resultsDialog().barcodeText, "XaY");
    Settings plain = settings.current();
    // With the option off, the symbol's characters come back as encoded.
    plain.values.code39FullAscii = false;
    ASSERT_FALSE(settings.apply(plain));
    command.readSelection();
    EXPECT_EQ(command.resultsDialog().barcodeText, "X+AY");
}

// GS1 data: the dialog shows the group separator's picture, the clipboard gets the
// character and the keystrokes what the settings say.
TEST_F(ReadSelectionCommandTest, GroupSeparatorShownCopiedAndTypedAsSet) {
    // Text mode with <GS> changes only the keystrokes: barcodeText keeps the separator byte and
    // the table shows its picture.
    Settings separated = settings.current();
    separated.values.groupSeparatorMode = GroupSeparatorRule::Mode::Text;
    separated.values.groupSeparatorText = "<GS>";
    ASSERT_FALSE(settings.apply(separated));
    std::vector<std::string> typed;
    ResultsDialog& dialog = command.resultsDialog();
    dialog.services().typeText = [&typed](const std::string& text) { typed.push_back(text); };
    dialog.services().sleep = [](int) {};
    // In zint's GS1 input the brackets mark the two fields; the read data has a group separator
    // after AB, between them, and the braces stay as data.
    select(screenWith({zintPicture(ZintEncoder::GS1_128, "[10]AB[21]x{")}), QRect(0, 0, 800, 600));
    command.readSelection();
    ASSERT_EQ(dialogsShown, 1);
    EXPECT_EQ(dialog.barcodeText, QStringLiteral("10AB\x1d"
                                                 "21x{"));
    EXPECT_EQ(dialog.barcodeTable->item(0, ResultsDialog::DATA_COLUMN)->text(),
              QStringLiteral("10AB\u241d21x{"));
    // Row 1 is Editor, since the list is calculator then Editor.
    dialog.applicationList->setCurrentRow(1);
    dialog.sendKeysButton->click();
    EXPECT_EQ(typed, std::vector<std::string>{"10AB<GS>21x{"});
}

TEST_F(ReadSelectionCommandTest, SendingGoesToThePlatformWithTheKeystrokeDelayOfTheSettings) {
    Settings slower = settings.current();
    // The settings' keyDelay reaches the dialog as the single pause between activation and typing.
    slower.values.keyDelay = 2500;
    ASSERT_FALSE(settings.apply(slower));
    std::vector<int> pauses;
    command.resultsDialog().services().sleep = [&pauses](int ms) { pauses.push_back(ms); };
    select(screenWith({zintPicture(ZintEncoder::CODE128, "ab")}), QRect(0, 0, 800, 600));
    command.readSelection();
    ResultsDialog& dialog = command.resultsDialog();
    dialog.applicationList->setCurrentRow(1);  // "Editor"
    dialog.sendKeysButton->click();
    // Window 1 is the one titled Editor; the fake records handles, not titles.
    EXPECT_EQ(platform.windows.activated, std::vector<std::uint64_t>{1});
    EXPECT_EQ(pauses, std::vector<int>{2500});
    // "a" and "b", each pressed and let go, on the US layout.
    ASSERT_EQ(platform.keys.events.size(), 4U);
    // Events 0 and 2 are the presses; 1 and 3 are the releases.
    EXPECT_EQ(platform.keys.events[0].code, 'A');
    EXPECT_EQ(platform.keys.events[2].code, 'B');
    EXPECT_TRUE(errors.empty());
}

// The window the user came from is chosen in the list; sending goes to that very window,
// though an earlier one is listed under the same title.
TEST_F(ReadSelectionCommandTest, WindowActiveBeforeTheCaptureIsPreselectedAndReceives) {
    // Window 2 is active when recordPreviousWindow runs. Its title differs from window 1 only in
    // case, yet the send goes to 2, not to the first window listed under that title.
    platform.windows.active = 2;  // "editor", listed as "Editor"
    sender.recordPreviousWindow({});
    command.resultsDialog().services().sleep = [](int) {};
    select(screenWith({zintPicture(ZintEncoder::CODE128, "ab")}), QRect(0, 0, 800, 600));
    command.readSelection();
    ResultsDialog& dialog = command.resultsDialog();
    // The single Editor entry is both current and selected, so clicking send needs no choice from
    // the user.
    ASSERT_NE(dialog.applicationList->currentItem(), nullptr);
    EXPECT_EQ(dialog.applicationList->currentItem()->text(), "Editor");
    EXPECT_TRUE(dialog.applicationList->currentItem()->isSelected());
    dialog.sendKeysButton->click();
    EXPECT_EQ(platform.windows.activated, std::vector<std::uint64_t>{2});
    EXPECT_EQ(platform.keys.events.size(), 4U);
}

TEST_F(ReadSelectionCommandTest, PreviousWindowThatHasGoneLeavesTheChoiceToTheUser) {
    // Window 5, calculator, is recorded and then removed from the fake's list before the read.
    // Nothing is then preselected, and activating the previous window fails.
    platform.windows.active = 5;
    sender.recordPreviousWindow({});
    platform.windows.windows.pop_back();
    select(screenWith({zintPicture(ZintEncoder::CODE128, "ab")}), QRect(0, 0, 800, 600));
    command.readSelection();
    const ResultsDialog& dialog = command.resultsDialog();
    EXPECT_TRUE(dialog.applicationList->selectedItems().isEmpty());
    EXPECT_FALSE(sender.activatePreviousWindow());
}

TEST_F(ReadSelectionCommandTest, WithoutWindowListOrKeystrokesNothingIsListedOrTyped) {
    // Without window or key services the list is empty, activation by title fails and typing does
    // nothing, yet the read still fills and shows the dialog.
    platform.windowService = nullptr;
    platform.keyService = nullptr;
    select(screenWith({zintPicture(ZintEncoder::CODE128, "ABC")}), QRect(0, 0, 800, 600));
    command.readSelection();
    ASSERT_EQ(dialogsShown, 1);
    EXPECT_EQ(command.resultsDialog().applicationList->count(), 0);
    EXPECT_FALSE(sender.activateTargetWindow("Editor"));
    sender.typeText("ABC");
    EXPECT_TRUE(platform.keys.events.empty());
}

// The results dialog on its own, with recording services.
class ResultsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResultsDialog::Services& services = dialog.services();
        services.showMessage = [this](QWidget*, const QString& text) {
            calls.push_back("message " + text.toStdString());
        };
        services.reportError = [this](QWidget*, const QString& text) {
            calls.push_back("error " + text.toStdString());
        };
        // A fixed 250 keeps the recorded pause predictable.
        services.keystrokeDelay = [] { return 250; };
        services.sleep = [this](int ms) { calls.push_back("sleep " + std::to_string(ms)); };
        services.activateTargetWindow = [this](const std::string& title) {
            calls.push_back("activate " + title);
            // targetActivates lets a test make activation fail; it starts true.
            return targetActivates;
        };
        services.typeText = [this](const std::string& text) { calls.push_back("type " + text); };
        BarcodeData one;
        // setData is used here, so the data is what is typed, copied and shown.
        one.setData("12+34~{x}");
        BarcodeData two;
        two.setData("(Z)");
        dialog.showReport(BarcodeReport({one, two}), {"Editor", "Terminal"});
        dialog.show();
    }

    ResultsDialog dialog;
    std::vector<std::string> calls;
    bool targetActivates = true;
};

TEST_F(ResultsDialogTest, SendingWithoutChoiceKeepsTheDialogOpen) {
    dialog.sendKeysButton->click();
    EXPECT_EQ(calls, std::vector<std::string>{"message No application selected!"});
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ResultsDialogTest, SendingActivatesWaitsAndTypesTheTextAsShown) {
    dialog.applicationList->setCurrentRow(1);
    dialog.sendKeysButton->click();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"activate Terminal", "sleep 250", "type 12+34~{x}\n(Z)"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Before, the dialog closed as after a send and nothing was typed anywhere, unsaid.
TEST_F(ResultsDialogTest, TargetThatIsGoneIsSaidAndNothingIsTypedOrLost) {
    // When activation fails, a message names the window in quotes and nothing is paused or typed.
    // The text and the list stay as they were, so the user can choose again.
    targetActivates = false;
    dialog.applicationList->setCurrentRow(0);
    const QString text = dialog.barcodeText;
    dialog.sendKeysButton->click();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0], "activate Editor");
    EXPECT_TRUE(calls[1].starts_with("message \"Editor\" could not be brought to the front"))
        << calls[1];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.barcodeText, text);
    EXPECT_EQ(dialog.applicationList->count(), 2);
}

TEST_F(ResultsDialogTest, ErrorWhileSendingIsReportedAndTheDialogStays) {
    // The throw comes after activation and the pause, so both are recorded before the error, and
    // the dialog stays open.
    dialog.services().typeText = [](const std::string&) { throw std::runtime_error("broken"); };
    dialog.applicationList->setCurrentRow(0);
    dialog.sendKeysButton->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"activate Editor", "sleep 250", "error broken"}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ResultsDialogTest, GroupSeparatorIsTypedAsTheRuleSays) {
    BarcodeData gs1;
    gs1.setData(
        "01\x1d"
        "10");
    dialog.showReport(BarcodeReport({gs1}), {"Editor"});
    // Each mode is applied to 01, a group separator, 10, with {TAB} as the text; Text mode types
    // the braces literally.
    const std::vector<std::pair<GroupSeparatorRule::Mode, std::string>> rules{
        {GroupSeparatorRule::Mode::Character,
         "01\x1d"
         "10"},
        {GroupSeparatorRule::Mode::Nothing, "0110"},
        {GroupSeparatorRule::Mode::Text, "01{TAB}10"}};
    for (const auto& [mode, typed] : rules) {
        calls.clear();
        // A fresh rule is swapped in before each send, and the typed text follows it.
        dialog.services().groupSeparatorRule = [mode] { return GroupSeparatorRule(mode, "{TAB}"); };
        // A successful send closes the dialog, so it is shown again before the next click.
        dialog.show();
        dialog.applicationList->setCurrentRow(0);
        dialog.sendKeysButton->click();
        EXPECT_EQ(calls.back(), "type " + typed);
    }
}

TEST_F(ResultsDialogTest, CopyPutsTheTextOnTheClipboardAndCloses) {
    dialog.copyButton->click();
    // Copying ends every result, the last one included, with CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12+34~{x}\r\n(Z)\r\n");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ResultsDialogTest, OneRowPerBarcodeAndEveryControlNamed) {
    EXPECT_EQ(dialog.headlineLabel->text(), "2 barcodes read.");
    ASSERT_EQ(dialog.barcodeTable->rowCount(), 2);
    EXPECT_EQ(dialog.barcodeTable->item(0, ResultsDialog::DATA_COLUMN)->text(), "12+34~{x}");
    EXPECT_EQ(dialog.barcodeTable->item(1, ResultsDialog::DATA_COLUMN)->text(), "(Z)");
    // showReport leaves no row selected, so the buttons hand on every row.
    EXPECT_TRUE(dialog.barcodeTable->selectionModel()->selectedRows().isEmpty());
    // The helper returns the controls that lack an accessible name; the list must be empty.
    EXPECT_EQ(test::AccessibleNames::unnamedControls(dialog), QStringList());
}

// Selected rows are what the buttons and Ctrl+C hand on; with none selected, every row.
TEST_F(ResultsDialogTest, SelectedRowsAreCopiedAndTyped) {
    // With row 1 selected, chosenText, Ctrl+C and sending all give just its data, with no line
    // break for a single row.
    dialog.barcodeTable->selectRow(1);
    EXPECT_EQ(dialog.chosenText(), "(Z)");
    QGuiApplication::clipboard()->clear();
    dialog.barcodeTable->setFocus();
    QTest::keySequence(dialog.barcodeTable, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "(Z)");
    EXPECT_TRUE(dialog.isVisible()) << "Ctrl+C copies and leaves the dialog open";

    dialog.applicationList->setCurrentRow(0);
    dialog.sendKeysButton->click();
    EXPECT_EQ(calls.back(), "type (Z)");

    // Sending closed the dialog, so it is shown again; selecting every row gives the same text as
    // selecting none.
    dialog.show();
    dialog.barcodeTable->selectAll();
    dialog.copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12+34~{x}\r\n(Z)\r\n");
}

// The suffix of the settings follows each barcode typed; the clipboard never gets it.
TEST_F(ResultsDialogTest, TheChosenSuffixFollowsEachBarcodeTyped) {
    // Enter ends each result with a line feed and Tab with a tab, the last one included; Nothing
    // only puts a line feed between them.
    const std::vector<std::pair<KeystrokeSuffix::Choice, std::string>> cases{
        {KeystrokeSuffix::Choice::Nothing, "type 12+34~{x}\n(Z)"},
        {KeystrokeSuffix::Choice::Enter, "type 12+34~{x}\n(Z)\n"},
        {KeystrokeSuffix::Choice::Tab, "type 12+34~{x}\t(Z)\t"}};
    for (const auto& [choice, typed] : cases) {
        dialog.services().suffix = [choice] { return choice; };
        dialog.show();
        dialog.applicationList->setCurrentRow(0);
        dialog.sendKeysButton->click();
        EXPECT_EQ(calls.back(), typed);
    }
    // Whatever the suffix, the clipboard gets CR LF after each result.
    dialog.show();
    dialog.copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12+34~{x}\r\n(Z)\r\n");
}

}  // namespace
}  // namespace vorlinde
