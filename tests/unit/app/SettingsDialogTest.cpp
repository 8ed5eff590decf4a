/*
 * Checks the setup dialog. It covers loading stored values into the controls, saving them on Ok
 * and dropping them on Cancel, the two hotkey fields and their rules, the commands shown when
 * global hotkeys are unavailable, and the start-with-the-session check box backed by an autostart
 * file. Each test seeds the FakeSettingsStore before create(), because the SettingsModel reads the
 * store when it is built, and showMessage is captured into messages.
 */
#include "app/SettingsDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/HotKeyEdit.h"
#include "app/HotkeyField.h"
#include "app/SettingsModel.h"
#include "platform/fake/FakeSettingsStore.h"
#include "support/qt/AccessibleNames.h"

namespace vorlinde {
namespace {

class SettingsDialogTest : public testing::Test {
  protected:
    // The dialog writes the user's autostart entry: every test gets a folder of its own
    // instead of the real one.
    SettingsDialogTest() : savedConfigHome(qgetenv("XDG_CONFIG_HOME")) {
        // The constructor body runs after every member is built, so configHome already has a path
        // to point the variable at.
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    ~SettingsDialogTest() override { qputenv("XDG_CONFIG_HOME", savedConfigHome); }

    QString autostartPath() const {
        return configHome.filePath(QStringLiteral("autostart/") + AutostartEntry::FILE_NAME);
    }

    // The dialog over settings loaded from the store as it is now.
    std::unique_ptr<SettingsDialog> create() {
        // The model is rebuilt on every call, so changes to store.values made before create() are
        // picked up.
        settings = std::make_unique<SettingsModel>(store);
        auto setup = std::make_unique<SettingsDialog>(*settings);
        setup->showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return setup;
    }

    QByteArray savedConfigHome;
    QTemporaryDir configHome;
    FakeSettingsStore store;
    std::unique_ptr<SettingsModel> settings;
    QStringList messages;
};

TEST_F(SettingsDialogTest, EmptyStoreGivesTheDefaults) {
    const auto setup = create();
    EXPECT_EQ(setup->windowTitle(), "Setup");
    // The default shortcut is the one whose text shows as Ctrl+Alt+B.
    EXPECT_EQ(setup->hotkeyEdit->shortcut(), 0xC042);
    EXPECT_EQ(setup->hotkeyEdit->text(), "Ctrl+Alt+B");
    EXPECT_EQ(setup->delaySpin->value(), 1000);
    EXPECT_EQ(setup->delaySpin->minimum(), 100);
    EXPECT_EQ(setup->delaySpin->maximum(), 10000);
    // The symbology set is 255 while every box is checked.
    EXPECT_EQ(setup->symbologySet(), 255);
    for (const Symbology& symbology : SymbologyTable::all()) {
        EXPECT_TRUE(setup->symbologyCheck(symbology.flag)->isChecked()) << symbology.flag;
    }
    EXPECT_TRUE(settings->current().startupHelp);
    // Loading the defaults writes nothing back to the store.
    EXPECT_TRUE(store.written.empty());
}

TEST_F(SettingsDialogTest, CaptionsInTheDialogsOrder) {
    const auto setup = create();
    const std::vector<std::pair<QCheckBox*, QString>> boxes{
        {setup->symbologyCheck(CODE128), "Code 128"},
        {setup->symbologyCheck(EAN8), "EAN 8"},
        {setup->symbologyCheck(EAN13), "EAN 13"},
        {setup->symbologyCheck(UPCA), "UPCA"},
        {setup->symbologyCheck(UPCE), "UPCE"},
        {setup->symbologyCheck(CODE39), "Code 3 of 9"},
        {setup->symbologyCheck(INTERLEAVED25), "Interleaved 2 of 5"},
        {setup->symbologyCheck(IDENTCODE), "IDENTCODE"}};
    for (const auto& [box, caption] : boxes) {
        EXPECT_EQ(box->text(), caption);
    }
    EXPECT_EQ(setup->okButton->text(), "Ok");
    EXPECT_TRUE(setup->okButton->isDefault());
    EXPECT_EQ(setup->cancelButton->text(), "Cancel");
}

TEST_F(SettingsDialogTest, LoadsStoredValuesIntoTheControls) {
    // These stored values are not in the dialog's form. The delay of 20000 shows as the spin box
    // maximum of 10000, and "Alt+Ctrl+X" is shown in the dialog's Ctrl+Alt order.
    store.values = {{"Shortcut", std::string("Alt+Ctrl+X")},
                    {"KeyDelay", 20000},
                    {"Barcodes", EAN13 | IDENTCODE},
                    {"StartupHelp", 0}};
    const auto setup = create();
    EXPECT_EQ(setup->hotkeyEdit->text(), "Ctrl+Alt+X");
    EXPECT_EQ(setup->delaySpin->value(), 10000);
    EXPECT_FALSE(setup->symbologyCheck(CODE128)->isChecked());
    EXPECT_TRUE(setup->symbologyCheck(EAN13)->isChecked());
    EXPECT_TRUE(setup->symbologyCheck(IDENTCODE)->isChecked());
    // symbologySet adds up the flags of the checked boxes.
    EXPECT_EQ(setup->symbologySet(), EAN13 + IDENTCODE);
    EXPECT_FALSE(settings->current().startupHelp);
}

TEST_F(SettingsDialogTest, GroupSeparatorAndCode39ChoicesLoadAndSave) {
    store.values = {
        {"GroupSeparator", 2}, {"GroupSeparatorText", std::string("<GS>")}, {"Code39FullAscii", 0}};
    const auto setup = create();
    // Choice index 2 turns on the text field.
    EXPECT_EQ(setup->groupSeparatorChoice->currentIndex(), 2);
    EXPECT_EQ(setup->groupSeparatorText->text(), "<GS>");
    EXPECT_TRUE(setup->groupSeparatorText->isEnabled());
    EXPECT_FALSE(setup->code39FullAsciiCheck->isChecked());

    setup->groupSeparatorChoice->setCurrentIndex(1);
    EXPECT_FALSE(setup->groupSeparatorText->isEnabled()) << "the text is for \"this text\" only";
    setup->code39FullAsciiCheck->setChecked(true);
    setup->okButton->click();
    EXPECT_EQ(store.readInteger("GroupSeparator"), 1);
    // Choosing index 1 disables the text field, but Ok still stores its text.
    EXPECT_EQ(store.readText("GroupSeparatorText"), "<GS>") << "kept for the next choice";
    EXPECT_EQ(store.readInteger("Code39FullAscii"), 1);
}

TEST_F(SettingsDialogTest, SuffixChoiceLoadsAndSaves) {
    store.values = {{"Suffix", 2}};
    const auto setup = create();
    ASSERT_EQ(setup->suffixChoice->count(), 3);
    EXPECT_EQ(setup->suffixChoice->itemText(0), "Nothing");
    EXPECT_EQ(setup->suffixChoice->itemText(1), "Enter");
    EXPECT_EQ(setup->suffixChoice->itemText(2), "Tab");
    // Stored value 2 selects the third entry, Tab.
    EXPECT_EQ(setup->suffixChoice->currentIndex(), 2);

    setup->suffixChoice->setCurrentIndex(1);
    setup->okButton->click();
    EXPECT_EQ(store.readInteger("Suffix"), 1);
    EXPECT_EQ(settings->current().values.suffix, KeystrokeSuffix::Choice::Enter);
}

TEST_F(SettingsDialogTest, FreshSettingsSendTheCharacterAndReadFullAscii) {
    const auto setup = create();
    EXPECT_EQ(setup->groupSeparatorChoice->currentIndex(), 0);
    EXPECT_FALSE(setup->groupSeparatorText->isEnabled());
    EXPECT_TRUE(setup->code39FullAsciiCheck->isChecked());
    EXPECT_EQ(setup->suffixChoice->currentIndex(), 0) << "nothing follows a barcode";
    setup->okButton->click();
    EXPECT_EQ(store.readInteger("Suffix"), 0);
    EXPECT_EQ(store.readInteger("GroupSeparator"), 0);
    EXPECT_EQ(store.readText("GroupSeparatorText"), "");
    EXPECT_EQ(store.readInteger("Code39FullAscii"), 1);
}

TEST_F(SettingsDialogTest, OkWritesEverythingAndTheCurrentStartupHelp) {
    const auto setup = create();
    setup->symbologyCheck(EAN8)->setChecked(false);
    setup->delaySpin->setValue(250);
    // The model's flag changes after the dialog is built. Ok writes the model's current flag, not
    // a value captured at creation.
    ASSERT_TRUE(settings->applyStartupHelp(false));
    setup->okButton->click();
    EXPECT_EQ(store.readText("Shortcut"), "Ctrl+Alt+B");
    EXPECT_EQ(store.readInteger("KeyDelay"), 250);
    // The stored set is the full set minus the one unchecked flag.
    EXPECT_EQ(store.readInteger("Barcodes"), 255 - EAN8);
    EXPECT_EQ(store.readInteger("StartupHelp"), 0);
    EXPECT_EQ(setup->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SettingsDialogTest, CancelDropsTheEdits) {
    const auto setup = create();
    // open() shows the dialog. Opening it again reloads the controls from the model.
    setup->open();
    setup->symbologyCheck(CODE128)->setChecked(false);
    setup->delaySpin->setValue(4000);
    setup->cancelButton->click();
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(settings->current().values, SettingsValues{});
    // Opened again, the dialog shows the settings in effect, not the dropped edit.
    setup->open();
    EXPECT_TRUE(setup->symbologyCheck(CODE128)->isChecked());
    EXPECT_EQ(setup->delaySpin->value(), SettingsValues::DEFAULT_KEY_DELAY);
}

TEST_F(SettingsDialogTest, FailedSaveSaysSoAndTheValuesStillApply) {
    const auto setup = create();
    setup->open();
    setup->delaySpin->setValue(700);
    // Shortcut is written before KeyDelay, so written holds only Shortcut and the save stops at
    // KeyDelay. The model still takes 700, and the dialog still closes.
    store.failFrom = "KeyDelay";
    setup->okButton->click();
    EXPECT_EQ(messages,
              QStringList{"Could not save the configuration! Failed to set data for 'KeyDelay'"});
    EXPECT_EQ(store.written, std::vector<std::string>{"Shortcut"});
    EXPECT_EQ(settings->current().values.keyDelay, 700);
    EXPECT_FALSE(setup->isVisible());
}

TEST_F(SettingsDialogTest, OkTellsTheModelsListenersEvenWithoutAChange) {
    const auto setup = create();
    // applied fires on every Ok, even one with no change, so the spy counts 2.
    QSignalSpy applied(settings.get(), &SettingsModel::applied);
    setup->okButton->click();
    setup->hotkeyEdit->setShortcut(ShortcutText::SHIFT | ShortcutText::CTRL | 116);
    setup->okButton->click();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(settings->current().values.shortcut, ShortcutText::SHIFT | ShortcutText::CTRL | 116);
}

TEST_F(SettingsDialogTest, HotKeyEditTakesPressedCombinations) {
    const auto setup = create();
    // Shift is listed before Ctrl in the field's text, whatever order the keys are pressed in.
    QTest::keyClick(setup->hotkeyEdit, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(setup->hotkeyEdit->text(), "Shift+Ctrl+F5");
    // A lone modifier leaves the combination as it was.
    QTest::keyClick(setup->hotkeyEdit, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(setup->hotkeyEdit->shortcut(), ShortcutText::SHIFT | ShortcutText::CTRL | 116);
    // Qt reports the Super key as Meta.
    QTest::keyClick(setup->hotkeyEdit, Qt::Key_B, Qt::MetaModifier);
    EXPECT_EQ(setup->hotkeyEdit->text(), "Super+B");
    setup->okButton->click();
    EXPECT_EQ(store.readText("Shortcut"), "Super+B");
}

// A key that types or edits text would be taken from every program: refused, and said.
TEST_F(SettingsDialogTest, HotKeyEditRefusesKeysThatTypeAndSaysWhy) {
    const auto setup = create();
    // The dialog must be shown, or the hint could never report itself visible.
    setup->show();
    for (const QKeyCombination typed :
         {QKeyCombination(Qt::Key_A), Qt::SHIFT | Qt::Key_A, QKeyCombination(Qt::Key_Space)}) {
        QTest::keyClick(setup->hotkeyEdit, typed.key(), typed.keyboardModifiers());
        EXPECT_EQ(setup->hotkeyEdit->text(), "Ctrl+Alt+B") << typed.toCombined();
        EXPECT_TRUE(setup->hotkeyHint->isVisible()) << typed.toCombined();
        EXPECT_TRUE(setup->hotkeyHint->text().contains("Ctrl, Alt or Super")) << typed.toCombined();
    }
    // F9 alone is accepted and replaces the default, and the hint goes away.
    QTest::keyClick(setup->hotkeyEdit, Qt::Key_F9);
    EXPECT_EQ(setup->hotkeyEdit->text(), "F9");
    EXPECT_FALSE(setup->hotkeyHint->isVisible()) << "the hint goes once a key is taken";
}

// "Scan and send" has a hotkey of its own, none by default, under the same rule as the
// screenshot hotkey; one combination for both is refused and the dialog stays open.
TEST_F(SettingsDialogTest, ScanAndSendHotkeyIsSavedAndMustDifferFromTheScreenshotHotkey) {
    const auto setup = create();
    setup->show();
    EXPECT_EQ(setup->scanHotkey->edit->text(), "None");
    // Ctrl+Alt+B matches the default screenshot hotkey, so Ok refuses it. The message is shown,
    // the dialog stays open and nothing is written.
    QTest::keyClick(setup->scanHotkey->edit, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    setup->okButton->click();
    EXPECT_EQ(messages, QStringList{"The screenshot hotkey and the \"Scan and send\" hotkey must "
                                    "differ."});
    EXPECT_TRUE(setup->isVisible());
    EXPECT_TRUE(store.written.empty());

    // An unmodified A is refused in this field too.
    QTest::keyClick(setup->scanHotkey->edit, Qt::Key_A);
    EXPECT_TRUE(setup->scanHotkey->hint->isVisible()) << "a key that types is refused";
    QTest::keyClick(setup->scanHotkey->edit, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(setup->scanHotkey->hint->isVisible());
    setup->okButton->click();
    EXPECT_EQ(store.readText("ScanShortcut"), "Ctrl+Alt+S");
    EXPECT_EQ(settings->current().values.scanShortcut,
              ShortcutText::CTRL | ShortcutText::ALT | 'S');
    EXPECT_FALSE(setup->isVisible());
}

TEST_F(SettingsDialogTest, EveryControlIsNamedToAssistiveTechnologies) {
    const auto setup = create();
    EXPECT_EQ(test::AccessibleNames::unnamedControls(*setup), QStringList());
}

// Without global shortcuts (sway, GNOME before 48) both hotkey fields would bind nothing:
// the dialog shows the commands to bind and how, for each kind of desktop, and "Ok" keeps
// the stored hotkeys for a session that has global shortcuts.
TEST_F(SettingsDialogTest, WithoutGlobalHotkeysTheCommandsToBindShowInstead) {
    store.values = {{"Shortcut", std::string("Ctrl+Alt+X")},
                    {"KeyDelay", 1000},
                    {"Barcodes", 255},
                    {"ScanShortcut", std::string("Ctrl+Alt+S")}};
    const auto setup = create();
    // The commands stay hidden until global hotkeys are declared unavailable.
    EXPECT_TRUE(setup->hotkeyCommands->isHidden());
    setup->setGlobalHotkeysAvailable(false);
    setup->show();
    // The two hotkey fields hide and the commands text takes their place.
    EXPECT_FALSE(setup->captureHotkey->isVisible());
    EXPECT_FALSE(setup->scanHotkey->isVisible());
    ASSERT_TRUE(setup->hotkeyCommands->isVisible());
    const QString text = setup->hotkeyCommands->text();
    for (const char* part :
         {"vorlinde --capture", "vorlinde --scan", "GNOME", "Custom Shortcuts", "KDE Plasma",
          "Command or Script", "sway", "bindsym Ctrl+Alt+b exec vorlinde --capture"}) {
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
    }
    EXPECT_EQ(test::AccessibleNames::unnamedControls(*setup), QStringList());

    // Ok with the fields hidden still stores the hotkeys that were loaded.
    setup->okButton->click();
    EXPECT_EQ(store.readText("Shortcut"), "Ctrl+Alt+X");
    EXPECT_EQ(store.readText("ScanShortcut"), "Ctrl+Alt+S");

    // Declaring global hotkeys available again brings the fields back and hides the commands.
    setup->setGlobalHotkeysAvailable(true);
    setup->show();
    EXPECT_TRUE(setup->captureHotkey->isVisible());
    EXPECT_TRUE(setup->scanHotkey->isVisible());
    EXPECT_FALSE(setup->hotkeyCommands->isVisible());
}

TEST_F(SettingsDialogTest, HotkeyCanBeClearedAndIsSavedAsNone) {
    const auto setup = create();
    // Both Backspace and Delete clear the field. The shortcut is set again before each key so each
    // one is tested on its own.
    for (const Qt::Key clearing : {Qt::Key_Backspace, Qt::Key_Delete}) {
        setup->hotkeyEdit->setShortcut(ShortcutText::CTRL | 'Q');
        QTest::keyClick(setup->hotkeyEdit, clearing);
        EXPECT_EQ(setup->hotkeyEdit->shortcut(), 0) << clearing;
        EXPECT_EQ(setup->hotkeyEdit->text(), "None") << clearing;
    }
    setup->hotkeyEdit->setShortcut(ShortcutText::CTRL | 'Q');
    // The clear button does the same as the clearing keys.
    setup->clearHotkeyButton->click();
    EXPECT_EQ(setup->hotkeyEdit->shortcut(), 0);
    setup->okButton->click();
    // No hotkey is stored as empty text.
    EXPECT_EQ(store.readText("Shortcut"), "");
    EXPECT_EQ(settings->current().values.shortcut, 0);
}

}  // namespace
}  // namespace vorlinde

namespace vorlinde {
namespace {

TEST_F(SettingsDialogTest, StartWithTheSessionWritesAndRemovesTheAutostartEntry) {
    const auto setup = create();
    setup->open();
    // A fresh folder has no entry, so the box starts unchecked.
    EXPECT_FALSE(setup->autostartCheck->isChecked());

    setup->autostartCheck->setChecked(true);
    setup->okButton->click();
    ASSERT_TRUE(QFile::exists(autostartPath()));
    EXPECT_TRUE(AutostartEntry(configHome.path()).isEnabled());
    EXPECT_TRUE(messages.isEmpty());
    // Not a stored setting: the entry itself is the choice.
    EXPECT_EQ(std::count(store.written.begin(), store.written.end(), "Autostart"), 0);

    // On reopening, the box is read back from the file on disk.
    setup->open();
    EXPECT_TRUE(setup->autostartCheck->isChecked());
    setup->autostartCheck->setChecked(false);
    setup->okButton->click();
    // Unchecking the box and pressing Ok deletes the entry.
    EXPECT_FALSE(QFile::exists(autostartPath()));
}

TEST_F(SettingsDialogTest, StartWithTheSessionShowsAnEntryMadeOutsideTheProgram) {
    // enable returns an optional error text, and an empty optional means the entry was written.
    ASSERT_FALSE(AutostartEntry(configHome.path()).enable("/usr/bin/vorlinde").has_value());
    const auto setup = create();
    setup->open();
    EXPECT_TRUE(setup->autostartCheck->isChecked());
    // "Ok" without a change leaves the user's entry as it is.
    setup->okButton->click();
    // The externally made entry is still on disk after Ok.
    EXPECT_TRUE(QFile::exists(autostartPath()));
}

TEST_F(SettingsDialogTest, StartWithTheSessionThatCannotBeWrittenSaysSo) {
    // A file where the autostart folder belongs: no entry can be made, even as root.
    QFile blocker(configHome.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto setup = create();
    setup->open();
    setup->delaySpin->setValue(700);
    setup->autostartCheck->setChecked(true);
    setup->okButton->click();
    // Exactly one message reports the failed entry.
    EXPECT_EQ(messages.size(), 1);
    // The other settings still apply.
    EXPECT_EQ(settings->current().values.keyDelay, 700);
    // The blocking file is left as a file, not replaced by a folder.
    EXPECT_TRUE(QFileInfo(configHome.filePath("autostart")).isFile());
}

}  // namespace
}  // namespace vorlinde
