/*
 * Checks the quick-start guide dialog and the HelpPages counter that pages it. Every fixture
 * dialog sits on a SettingsModel over a FakeSettingsStore, and its showMessage hook appends to a
 * list, so error boxes become strings a test can compare. Tests drive the dialog through its
 * public widgets: the tab widget, the Previous, Next and Close buttons, and the "show on start"
 * check box. Closing the dialog by either way writes that check box's state to the StartupHelp
 * setting.
 */
#include "app/GuideDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include "app/SettingsModel.h"
#include "app/logic/HelpPages.h"
#include "platform/fake/FakeSettingsStore.h"
#include "support/qt/AccessibleNames.h"

namespace vorlinde {
namespace {

// With four pages the valid indexes are 0 to 3. Previous on page 0 stays at 0, and five Nexts stop
// at 3. show(7) is out of range and leaves the page at 3. show(1) followed by one Previous reaches
// the first page.
TEST(HelpPagesTest, StopsAtBothEnds) {
    HelpPages pages(4);
    pages.previous();
    EXPECT_EQ(pages.current(), 0);
    for (int i = 0; i < 5; ++i) {
        pages.next();
    }
    EXPECT_EQ(pages.current(), 3);
    EXPECT_TRUE(pages.isLast());
    pages.show(7);
    EXPECT_EQ(pages.current(), 3);
    pages.show(1);
    pages.previous();
    EXPECT_TRUE(pages.isFirst());
}

class GuideDialogTest : public testing::Test {
  protected:
    // showMessage is replaced before the dialog is used, so a failed write adds its text to
    // messages and opens no message box.
    std::unique_ptr<GuideDialog> create() {
        auto guide = std::make_unique<GuideDialog>(settings);
        guide->showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return guide;
    }

    // Reads the model's flag, not the store, so a test can tell what the model holds apart from
    // what was written.
    bool startupHelp() const { return settings.current().startupHelp; }

    // Declared before settings, so the store exists when the model is built over it.
    FakeSettingsStore store;
    SettingsModel settings{store};
    QStringList messages;
};

TEST_F(GuideDialogTest, FourPagesWithTheirCaptions) {
    const auto guide = create();
    EXPECT_EQ(guide->windowTitle(), "Quick start");
    const QStringList captions{"Tip1 - First start", "Tip2 - Setup", "Tip3 - Main screen functions",
                               "Tip4 - Barcode reader"};
    // ASSERT rather than EXPECT, so a wrong tab count stops the test before the loop asks for tab
    // texts that do not exist.
    ASSERT_EQ(guide->pages->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(guide->pages->tabText(i), captions[i]);
    }
    EXPECT_EQ(guide->showOnStartCheck->text(), "Show tips on start");
    EXPECT_EQ(guide->previousButton->text(), "< Previous");
    EXPECT_EQ(guide->nextButton->text(), "Next >");
    EXPECT_EQ(guide->closeButton->text(), "Close");
    // Being the default button, Close is the one that Enter triggers.
    EXPECT_TRUE(guide->closeButton->isDefault());
}

TEST_F(GuideDialogTest, TextsKeepTheirLines) {
    const auto guide = create();
    QStringList texts;
    // findChildren gathers the text boxes of every page, not just the visible one, and each box
    // must be read-only.
    for (const QPlainTextEdit* box : guide->findChildren<QPlainTextEdit*>()) {
        texts.append(box->toPlainText());
        EXPECT_TRUE(box->isReadOnly());
    }
    // The text is compared whole, line breaks included, so a changed wrap point or a lost blank
    // line fails the test.
    EXPECT_TRUE(
        texts.contains("Barcode reader:\n\nKeystroke simulator delay - how long Vorlinde "
                       "waits\nbefore it types into the chosen application (see "
                       "Tip4).\n\nSymbologies - untick the kinds of barcode you "
                       "never\nread to make reading faster.\n\nAfter each barcode typed - "
                       "nothing, Enter (to\nsubmit a form field) or Tab (to go to the next "
                       "field)."));
    EXPECT_TRUE(texts.contains("The menu has four entries:"));
}

// The boxes neither wrap nor scroll: a line wider than its box was cut off (pages 2 and 4).
TEST_F(GuideDialogTest, EveryLineFitsItsBoxOnEveryPage) {
    const auto guide = create();
    // The dialog is shown so that layout gives each viewport its real width, which the measurement
    // below depends on.
    guide->show();
    for (int index = 0; index < guide->pages->count(); ++index) {
        guide->pages->setCurrentIndex(index);
        for (const QPlainTextEdit* box :
             guide->pages->currentWidget()->findChildren<QPlainTextEdit*>()) {
            // The usable width is the viewport minus the document margin on both sides. For
            // example, a 300 px viewport with a margin of 4 leaves 292 px.
            const int room =
                box->viewport()->width() - 2 * static_cast<int>(box->document()->documentMargin());
            // Each line is measured on its own, because the boxes never wrap a long line onto the
            // next.
            for (const QString& line : box->toPlainText().split('\n')) {
                EXPECT_LE(box->fontMetrics().horizontalAdvance(line), room)
                    << "page " << index + 1 << ": " << line.toStdString();
            }
        }
    }
}

TEST_F(GuideDialogTest, EveryControlIsNamedToAssistiveTechnologies) {
    const auto guide = create();
    // unnamedControls lists the controls that lack an accessible name, so an empty list means
    // every control has one.
    EXPECT_EQ(test::AccessibleNames::unnamedControls(*guide), QStringList());
}

TEST_F(GuideDialogTest, TextsReadCorrectlyForThisDesktop) {
    const auto guide = create();
    QString all;
    for (const QPlainTextEdit* box : guide->findChildren<QPlainTextEdit*>()) {
        all += box->toPlainText();
    }
    for (const QLabel* label : guide->findChildren<QLabel*>()) {
        all += label->text();
    }
    // The box and label texts are joined into one string and searched without regard to case, so a
    // banned word fails wherever it appears.
    for (const char* wrong : {"sucess", "enought", "miliseconds", "applicaion", "Windows", "CTRL+W",
                              "has to be set", "will Vorlinde wait", "format,while"}) {
        EXPECT_FALSE(all.contains(QString::fromLatin1(wrong), Qt::CaseInsensitive)) << wrong;
    }
    EXPECT_TRUE(all.contains("Ctrl+Alt+B"));
    EXPECT_TRUE(all.contains("Quit - ends Vorlinde")) << "the tray menu's way out is described";
}

TEST_F(GuideDialogTest, PagesThroughAndStopsAtTheEnds) {
    const auto guide = create();
    guide->previousButton->click();
    EXPECT_EQ(guide->pages->currentIndex(), 0);
    // The last value repeats 3 because a Next on the last page must leave the index where it is.
    for (int expected : {1, 2, 3, 3}) {
        guide->nextButton->click();
        EXPECT_EQ(guide->pages->currentIndex(), expected);
    }
    guide->previousButton->click();
    EXPECT_EQ(guide->pages->currentIndex(), 2);
    // Choosing a tab and paging on continue from the chosen page.
    guide->pages->setCurrentIndex(0);
    guide->nextButton->click();
    EXPECT_EQ(guide->pages->currentIndex(), 1);
}

TEST_F(GuideDialogTest, CheckBoxShowsTheFlag) {
    settings.applyStartupHelp(false);
    // Each create() reads the flag when the dialog is built, so each flag value gets a dialog of
    // its own.
    EXPECT_FALSE(create()->showOnStartCheck->isChecked());
    settings.applyStartupHelp(true);
    EXPECT_TRUE(create()->showOnStartCheck->isChecked());
}

TEST_F(GuideDialogTest, ClosingWritesTheCheckBoxOnly) {
    const auto guide = create();
    guide->show();
    guide->showOnStartCheck->setChecked(false);
    guide->closeButton->click();
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(startupHelp());
    // store.written records the keys in the order they were written, so this expects the
    // StartupHelp write and no other.
    EXPECT_EQ(store.written, std::vector<std::string>{"StartupHelp"});
    // The flag is stored as an integer, 0 for unchecked.
    EXPECT_EQ(store.readInteger("StartupHelp"), 0);
}

TEST_F(GuideDialogTest, CloseBoxWritesToo) {
    const auto guide = create();
    guide->show();
    // close() goes the same way as the window's close box. The check box was never touched, so
    // true is stored as 1.
    guide->close();
    EXPECT_TRUE(startupHelp());
    EXPECT_EQ(store.readInteger("StartupHelp"), 1);
}

TEST_F(GuideDialogTest, FailedWriteIsReportedAndTheFlagStillChanges) {
    // failFrom makes writes fail from that key onward. The message is reported, yet the model
    // still takes false and the dialog still hides.
    store.failFrom = "StartupHelp";
    const auto guide = create();
    guide->show();
    guide->showOnStartCheck->setChecked(false);
    guide->closeButton->click();
    EXPECT_EQ(messages, QStringList{"Error writing the requested information to registry!"});
    EXPECT_FALSE(startupHelp());
    EXPECT_FALSE(guide->isVisible());
}

}  // namespace
}  // namespace vorlinde
