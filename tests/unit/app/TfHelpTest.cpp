/*
 * Checks HelpPages, a page index held within its range, and the TfHelp quick-start dialog, built
 * on a FakeSettingsStore and a startup-help flag held by the fixture. The dialog tests cover
 * captions and texts, and paging with the Previous and Next buttons. They also check that the
 * check box mirrors the flag, and that closing by button or by close() writes the box state to
 * both the flag and the store, with a failed write reported through showMessage.
 */
#include "app/TfHelp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/logic/HelpPages.h"
#include "platform/fake/FakeSettingsStore.h"

namespace vorlinde {
namespace {

// HelpPages(4) holds indexes 0 to 3. previous at 0, next at 3 and show with an index out of range
// each leave the current page unchanged.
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

// The dialog writes back into the fixture's startupHelp, as the closing tests check. showMessage
// is replaced so that messages are collected in a list the tests can compare.
class TfHelpTest : public testing::Test {
  protected:
    std::unique_ptr<TfHelp> create() {
        auto guide = std::make_unique<TfHelp>(store, startupHelp);
        guide->showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return guide;
    }

    FakeSettingsStore store;
    bool startupHelp = true;
    QStringList messages;
};

TEST_F(TfHelpTest, FourPagesWithTheirCaptions) {
    const auto guide = create();
    EXPECT_EQ(guide->windowTitle(), "Quick start");
    const QStringList captions{"Tip1 - First start", "Tip3 - Setup", "Tip4 - Main screen functions",
                               "Tip5 - Barcode reader"};
    ASSERT_EQ(guide->PageControl1->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(guide->PageControl1->tabText(i), captions[i]);
    }
    EXPECT_EQ(guide->CheckBox1->text(), "Show tips on start");
    EXPECT_EQ(guide->Button4->text(), "< Previous");
    EXPECT_EQ(guide->Button3->text(), "Next >");
    EXPECT_EQ(guide->Button2->text(), "Close");
    EXPECT_TRUE(guide->Button2->isDefault());
}

// Texts are compared exactly, so the spaces before each newline and the wording must stay exactly
// as they are.
TEST_F(TfHelpTest, TextsKeepTheirLinesAndTrailingBlanks) {
    const auto guide = create();
    QStringList texts;
    for (const QPlainTextEdit* box : guide->findChildren<QPlainTextEdit*>()) {
        texts.append(box->toPlainText());
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_TRUE(
        texts.contains("Barcode reader :\n\nKeystroke simulator delay - the delay that "
                       "will Vorlinde \nwait before sending keystrokes to desired "
                       "applicaion \n(see Tip5).\n\nSymbologies - you may omit "
                       "non-standard barcodes to \nspeed-up the performance"));
    EXPECT_TRUE(texts.contains("There are three main functions in pop-up menu :"));
}

// Next stops on the last page, so 3 is expected twice. After a tab is chosen directly, the buttons
// page on from that tab, so paging follows the tab widget's current index.
TEST_F(TfHelpTest, PagesThroughAndStopsAtTheEnds) {
    const auto guide = create();
    guide->Button4->click();
    EXPECT_EQ(guide->PageControl1->currentIndex(), 0);
    for (int expected : {1, 2, 3, 3}) {
        guide->Button3->click();
        EXPECT_EQ(guide->PageControl1->currentIndex(), expected);
    }
    guide->Button4->click();
    EXPECT_EQ(guide->PageControl1->currentIndex(), 2);
    // Choosing a tab and paging on continue from the chosen page.
    guide->PageControl1->setCurrentIndex(0);
    guide->Button3->click();
    EXPECT_EQ(guide->PageControl1->currentIndex(), 1);
}

TEST_F(TfHelpTest, CheckBoxShowsTheFlag) {
    startupHelp = false;
    EXPECT_FALSE(create()->CheckBox1->isChecked());
    startupHelp = true;
    EXPECT_TRUE(create()->CheckBox1->isChecked());
}

// Closing writes only the StartupHelp key, 0 for an unchecked box, and the fixture's flag follows
// the box.
TEST_F(TfHelpTest, ClosingWritesTheCheckBoxOnly) {
    const auto guide = create();
    guide->show();
    guide->CheckBox1->setChecked(false);
    guide->Button2->click();
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(startupHelp);
    EXPECT_EQ(store.written, std::vector<std::string>{"StartupHelp"});
    EXPECT_EQ(store.readInteger("StartupHelp"), 0);
}

// Closing with close() and the box left checked also writes, storing 1.
TEST_F(TfHelpTest, CloseBoxWritesToo) {
    const auto guide = create();
    guide->show();
    guide->close();
    EXPECT_TRUE(startupHelp);
    EXPECT_EQ(store.readInteger("StartupHelp"), 1);
}

// The write is refused, yet the flag still takes the box's value and the dialog still hides. The
// reported message is fixed text and names no key.
TEST_F(TfHelpTest, FailedWriteIsReportedAndTheFlagStillChanges) {
    store.failFrom = "StartupHelp";
    const auto guide = create();
    guide->show();
    guide->CheckBox1->setChecked(false);
    guide->Button2->click();
    EXPECT_EQ(messages, QStringList{"Error writing the requested information to registry!"});
    EXPECT_FALSE(startupHelp);
    EXPECT_FALSE(guide->isVisible());
}

}  // namespace
}  // namespace vorlinde
