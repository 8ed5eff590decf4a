/*
 * Checks the TfSetup dialog. It loads stored settings into its hotkey edit, delay spin box and
 * symbology check boxes, saves them on Ok, and registers the shortcut as a global hotkey through a
 * FakeHotkey. The fixture owns the store, the hotkey fake, the startup-help flag the dialog reads
 * and writes, and the collected messages. Tests cover loading, Ok and Cancel, a failing save,
 * registration and its failure signal, delivery of hotkey messages, and key presses into the
 * hotkey edit.
 */
#include "app/TfSetup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "app/HotKeyEdit.h"
#include "platform/fake/FakeHotkey.h"
#include "platform/fake/FakeSettingsStore.h"

namespace vorlinde {
namespace {

using Binding = FakeHotkey::Binding;

// create hands the dialog the store, the hotkey fake by pointer and the fixture's flag, and sends
// showMessage text into messages.
class TfSetupTest : public testing::Test {
  protected:
    std::unique_ptr<TfSetup> create() {
        auto setup = std::make_unique<TfSetup>(store, &hotkey, startupHelp);
        setup->showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return setup;
    }

    FakeSettingsStore store;
    FakeHotkey hotkey;
    bool startupHelp = false;
    QStringList messages;
};

// With nothing stored, the dialog shows Ctrl+W, a delay of 1000 within 100 to 10000, and symbology
// set 97. It also sets the startup-help flag to true, all without writing to the store.
TEST_F(TfSetupTest, EmptyStoreGivesTheDefaults) {
    const auto setup = create();
    EXPECT_EQ(setup->windowTitle(), "Setup");
    EXPECT_EQ(setup->HotKey1->shortcut(), 0x4057);
    EXPECT_EQ(setup->HotKey1->text(), "Ctrl+W");
    EXPECT_EQ(setup->seDelay->value(), 1000);
    EXPECT_EQ(setup->seDelay->minimum(), 100);
    EXPECT_EQ(setup->seDelay->maximum(), 10000);
    EXPECT_EQ(setup->symbologySet(), 97);
    EXPECT_TRUE(startupHelp);
    EXPECT_TRUE(store.written.empty());
}

TEST_F(TfSetupTest, CaptionsInTheDialogsOrder) {
    const auto setup = create();
    const std::vector<std::pair<QCheckBox*, QString>> boxes{
        {setup->cbCode128, "Code 128"},
        {setup->cbEAN8, "EAN 8"},
        {setup->cbEAN13, "EAN 13"},
        {setup->cbUPCA, "UPCA"},
        {setup->cbUPCE, "UPCE"},
        {setup->cbCODE39, "Code 3 of 9"},
        {setup->cbINTERLEAVED25, "Interleaved 2 of 5"},
        {setup->cbIDENTCODE, "IDENTCODE"}};
    for (const auto& [box, caption] : boxes) {
        EXPECT_EQ(box->text(), caption);
    }
    EXPECT_EQ(setup->Button1->text(), "Ok");
    EXPECT_TRUE(setup->Button1->isDefault());
    EXPECT_EQ(setup->Button2->text(), "Cancel");
}

// A stored delay of 20000 shows as 10000, the spin box maximum, and the modifiers appear in
// canonical order.
TEST_F(TfSetupTest, LoadsStoredValuesIntoTheControls) {
    store.values = {{"Shortcut", std::string("Alt+Ctrl+X")},
                    {"KeyDelay", 20000},
                    {"Barcodes", EAN13 | IDENTCODE},
                    {"StartupHelp", 0}};
    const auto setup = create();
    EXPECT_EQ(setup->HotKey1->text(), "Ctrl+Alt+X");
    EXPECT_EQ(setup->seDelay->value(), 10000);
    EXPECT_FALSE(setup->cbCode128->isChecked());
    EXPECT_TRUE(setup->cbEAN13->isChecked());
    EXPECT_TRUE(setup->cbIDENTCODE->isChecked());
    EXPECT_EQ(setup->symbologySet(), EAN13 + IDENTCODE);
    EXPECT_FALSE(startupHelp);
}

// Ok stores the flag's value at the moment of the click, not the one read at load: the flag is set
// false after create, so 0 is written.
TEST_F(TfSetupTest, OkWritesEverythingAndTheCurrentStartupHelp) {
    const auto setup = create();
    setup->cbEAN8->setChecked(true);
    setup->seDelay->setValue(250);
    startupHelp = false;
    setup->Button1->click();
    EXPECT_EQ(store.readText("Shortcut"), "Ctrl+W");
    EXPECT_EQ(store.readInteger("KeyDelay"), 250);
    EXPECT_EQ(store.readInteger("Barcodes"), 99);
    EXPECT_EQ(store.readInteger("StartupHelp"), 0);
    EXPECT_EQ(setup->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty());
}

// Cancel writes nothing, yet symbologySet still reflects the unchecked box. Only a new dialog
// reloads from the store.
TEST_F(TfSetupTest, CancelKeepsEditsLiveWithoutWriting) {
    const auto setup = create();
    setup->cbCode128->setChecked(false);
    setup->Button2->click();
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(setup->symbologySet(), CODE39 + INTERLEAVED25);
    // A new dialog, as after a restart, has the box checked again.
    EXPECT_TRUE(create()->cbCode128->isChecked());
}

// Saving stops at the refused KeyDelay key, leaving only Shortcut written. The message is still
// shown, the hotkey is still bound and the dialog still closes.
TEST_F(TfSetupTest, FailedSaveSaysSoAndStillRegistersAndCloses) {
    const auto setup = create();
    setup->open();
    store.failFrom = "KeyDelay";
    setup->Button1Click();
    EXPECT_EQ(messages,
              QStringList{"Could not save the configuration! Failed to set data for 'KeyDelay'"});
    EXPECT_EQ(store.written, std::vector<std::string>{"Shortcut"});
    EXPECT_EQ(hotkey.bound.size(), 1U);
    EXPECT_FALSE(setup->isVisible());
}

// Registering again unbinds the previous hotkey before binding the new one. The fake ends with a
// single binding under HotkeyAtom, and its call log reads register, unregister, register.
TEST_F(TfSetupTest, OkReplacesThePreviousHotkeyAtOnce) {
    const auto setup = create();
    setup->ShortcutRegister();
    setup->HotKey1->setShortcut(ShortcutText::SHIFT | ShortcutText::CTRL | 116);
    setup->Button1Click();
    EXPECT_EQ(hotkey.bound.size(), 1U);
    EXPECT_EQ(hotkey.bound.begin()->second,
              (Binding{Hotkey::MOD_SHIFT | Hotkey::MOD_CONTROL, 116}));
    EXPECT_EQ(hotkey.bound.begin()->first, setup->HotkeyAtom);
    EXPECT_EQ(hotkey.calls, (std::vector<std::string>{"register", "unregister", "register"}));
}

// Shift+Alt+F9 becomes the platform flags MOD_SHIFT and MOD_ALT with key code 120.
TEST_F(TfSetupTest, RegistrationTranslatesModifiers) {
    store.values = {{"Shortcut", std::string("Shift+Alt+F9")}, {"KeyDelay", 100}, {"Barcodes", 1}};
    const auto setup = create();
    EXPECT_TRUE(setup->ShortcutRegister());
    EXPECT_EQ(hotkey.bound.begin()->second, (Binding{Hotkey::MOD_SHIFT | Hotkey::MOD_ALT, 120}));
}

// heldElsewhere makes the fake refuse that binding. ShortcutRegister then returns false and emits
// hotkeyRegistrationFailed once, carrying the combination's text.
TEST_F(TfSetupTest, RefusedRegistrationIsAnnouncedWithTheCombination) {
    hotkey.heldElsewhere.insert(Binding{Hotkey::MOD_CONTROL, 'W'});
    const auto setup = create();
    QSignalSpy failed(setup.get(), &TfSetup::hotkeyRegistrationFailed);
    EXPECT_FALSE(setup->ShortcutRegister());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "Ctrl+W");
    EXPECT_TRUE(hotkey.bound.empty());
}

// Without a stored shortcut the edit shows None, and registration returns false without binding
// anything or emitting the failure signal.
TEST_F(TfSetupTest, NoStoredShortcutBindsNothingQuietly) {
    store.values = {{"KeyDelay", 300}, {"Barcodes", 1}};
    const auto setup = create();
    QSignalSpy failed(setup.get(), &TfSetup::hotkeyRegistrationFailed);
    EXPECT_FALSE(setup->ShortcutRegister());
    EXPECT_TRUE(hotkey.bound.empty());
    EXPECT_EQ(failed.size(), 0);
    EXPECT_EQ(setup->HotKey1->text(), "None");
}

// deliver sends a raw identifier to the handler. Only HotkeyAtom, reached here by pressing the
// bound combination, makes WMHotKey emit hotkeyPressed.
TEST_F(TfSetupTest, HotkeyMessagePassesOnlyWithItsIdentifier) {
    const auto setup = create();
    setup->ShortcutRegister();
    QSignalSpy pressed(setup.get(), &TfSetup::hotkeyPressed);
    hotkey.setHandler([&setup](int identifier) { setup->WMHotKey(identifier); });
    hotkey.deliver(setup->HotkeyAtom + 1);
    EXPECT_EQ(pressed.size(), 0);
    hotkey.press(Hotkey::MOD_CONTROL, 'W');
    EXPECT_EQ(pressed.size(), 1);
}

// Pressing a combination in the edit sets its shortcut, while a press whose key is only a modifier
// is ignored.
TEST_F(TfSetupTest, HotKeyEditTakesPressedCombinations) {
    const auto setup = create();
    QTest::keyClick(setup->HotKey1, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(setup->HotKey1->text(), "Shift+Ctrl+F5");
    // A lone modifier leaves the combination as it was.
    QTest::keyClick(setup->HotKey1, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(setup->HotKey1->shortcut(), ShortcutText::SHIFT | ShortcutText::CTRL | 116);
}

}  // namespace
}  // namespace vorlinde
