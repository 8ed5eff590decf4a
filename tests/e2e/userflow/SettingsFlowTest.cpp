#include <QLabel>
#include <QPushButton>

#include "UserFlowFixture.h"
#include "app/HotKeyEdit.h"
#include "app/MainScreen.h"
#include "app/SettingsDialog.h"
#include "app/VorlindeApplication.h"

namespace vorlinde {
namespace {

using SettingsFlowTest = UserFlowFixture;

// A key that types text was taken as the hotkey and then lost to every program: with "A"
// saved, "banana" typed into an editor became "bnn". Pressed in the field, such a key is
// refused with the reason in sight, and the hotkey in effect goes on working.
TEST_F(SettingsFlowTest, KeyWithoutModifierIsRefusedAndSaid) {
    captureWithHotkey();
    clickOn([]() -> QWidget* { return mainScreen().optionsButton(); });
    const auto field = []() -> QWidget* { return vorlinde().settingsDialog()->hotkeyEdit; };
    ASSERT_TRUE(waitForWindow(field)) << "\"Options\" did not open the setup dialog";
    const QString before =
        onGui<QString>([] { return vorlinde().settingsDialog()->hotkeyEdit->text(); });
    clickOn(field);
    hands->pressCombination({"a"});
    ASSERT_TRUE(waitUntil([] {
        return onGui<bool>([] { return vorlinde().settingsDialog()->hotkeyHint->isVisible(); });
    })) << "no reason was shown";
    EXPECT_EQ(onGui<QString>([] { return vorlinde().settingsDialog()->hotkeyEdit->text(); }),
              before);

    clickOn([]() -> QWidget* { return vorlinde().settingsDialog()->okButton; });
    ASSERT_TRUE(waitUntil([] {
        return !onGui<bool>([] { return vorlinde().settingsDialog()->isVisible(); });
    })) << "\"Ok\" did not close the setup dialog";
    captureWithHotkey();
}

}  // namespace
}  // namespace vorlinde
