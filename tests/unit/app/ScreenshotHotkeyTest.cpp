/*
 * Checks ScreenshotHotkey, which turns a ShortcutText combination into a modifier-and-key
 * registration on a Hotkey backend and emits pressed for deliveries carrying its own IDENTIFIER.
 * FakeHotkey keeps the live registrations in bound and the call names in calls. It can refuse
 * combinations listed in heldElsewhere, and it lets a test press keys or deliver raw identifiers.
 * Spies count how often pressed and registrationFailed are emitted.
 */
#include "app/ScreenshotHotkey.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/logic/ShortcutText.h"
#include "platform/fake/FakeHotkey.h"

namespace vorlinde {
namespace {

using Binding = FakeHotkey::Binding;

class ScreenshotHotkeyTest : public testing::Test {
  protected:
    FakeHotkey hotkey;
    ScreenshotHotkey screenshot{&hotkey};
    // The spies are declared after screenshot, so the object they watch already exists when they
    // connect.
    QSignalSpy pressed{&screenshot, &ScreenshotHotkey::pressed};
    QSignalSpy failed{&screenshot, &ScreenshotHotkey::registrationFailed};
};

TEST_F(ScreenshotHotkeyTest, TranslatesTheModifiers) {
    const struct {
        int shortcut;
        Binding binding;
    } cases[] = {
        {ShortcutText::CTRL | 'W', {Hotkey::MOD_CONTROL, 'W'}},
        {ShortcutText::SHIFT | ShortcutText::ALT | 120, {Hotkey::MOD_SHIFT | Hotkey::MOD_ALT, 120}},
        {ShortcutText::SHIFT | ShortcutText::CTRL | ShortcutText::ALT | '5',
         {Hotkey::MOD_SHIFT | Hotkey::MOD_CONTROL | Hotkey::MOD_ALT, '5'}},
        {ShortcutText::SUPER | 'B', {Hotkey::MOD_SUPER, 'B'}},
    };
    // Each bind replaces the one before it, so bound holds exactly one entry after every case.
    for (const auto& c : cases) {
        EXPECT_TRUE(screenshot.bind(c.shortcut));
        ASSERT_EQ(hotkey.bound.size(), 1U) << c.shortcut;
        EXPECT_EQ(hotkey.bound.begin()->second, c.binding) << c.shortcut;
    }
}

TEST_F(ScreenshotHotkeyTest, BindingAgainReplacesThePreviousCombinationAtOnce) {
    screenshot.bind(ShortcutText::CTRL | 'W');
    screenshot.bind(ShortcutText::SHIFT | ShortcutText::CTRL | 116);
    ASSERT_EQ(hotkey.bound.size(), 1U);
    EXPECT_EQ(hotkey.bound.begin()->second,
              (Binding{Hotkey::MOD_SHIFT | Hotkey::MOD_CONTROL, 116}));
    // The second bind releases the old combination before registering the new one, leaving no
    // moment with both held.
    EXPECT_EQ(hotkey.calls, (std::vector<std::string>{"register", "unregister", "register"}));
}

TEST_F(ScreenshotHotkeyTest, RefusedCombinationIsAnnouncedAndBindsNothing) {
    hotkey.heldElsewhere.insert(Binding{Hotkey::MOD_CONTROL, 'W'});
    EXPECT_FALSE(screenshot.bind(ShortcutText::CTRL | 'W'));
    ASSERT_EQ(failed.size(), 1);
    // The failure signal carries the combination as text.
    EXPECT_EQ(failed.at(0).at(0).toString(), "Ctrl+W");
    EXPECT_TRUE(hotkey.bound.empty());
    // Pressing the refused combination afterwards reaches nothing.
    hotkey.press(Hotkey::MOD_CONTROL, 'W');
    EXPECT_EQ(pressed.size(), 0);
}

TEST_F(ScreenshotHotkeyTest, NoKeyBindsNothingQuietly) {
    EXPECT_FALSE(screenshot.bind(0));
    // A modifier with no key counts as no key. Nothing is registered and nothing is announced.
    EXPECT_FALSE(screenshot.bind(ShortcutText::CTRL));
    EXPECT_TRUE(hotkey.calls.empty());
    EXPECT_EQ(failed.size(), 0);
}

TEST_F(ScreenshotHotkeyTest, OnlyAPressOfItsOwnRegistrationCounts) {
    screenshot.bind(ShortcutText::CTRL | 'W');
    // A delivery that carries another identifier is ignored.
    hotkey.deliver(ScreenshotHotkey::IDENTIFIER + 1);
    EXPECT_EQ(pressed.size(), 0);
    hotkey.press(Hotkey::MOD_CONTROL, 'W');
    EXPECT_EQ(pressed.size(), 1);
    screenshot.release();
    // After release, even a delivery of its own identifier emits nothing.
    hotkey.deliver(ScreenshotHotkey::IDENTIFIER);
    EXPECT_EQ(pressed.size(), 1) << "a press that arrives after the release is not taken";
}

TEST_F(ScreenshotHotkeyTest, WithoutGlobalHotkeysNothingIsBound) {
    // With no backend, bind reports false, release does nothing, and no failure is announced.
    ScreenshotHotkey none(nullptr);
    QSignalSpy noneFailed(&none, &ScreenshotHotkey::registrationFailed);
    EXPECT_FALSE(none.bind(ShortcutText::CTRL | 'W'));
    none.release();
    EXPECT_EQ(noneFailed.size(), 0);
}

TEST(ScreenshotHotkeyLifetimeTest, GoingAwayReleasesTheCombinationAndTheHandler) {
    FakeHotkey hotkey;
    {
        ScreenshotHotkey screenshot(&hotkey);
        screenshot.bind(ShortcutText::CTRL | 'W');
    }
    EXPECT_TRUE(hotkey.bound.empty());
    // The test passes only if this delivery after destruction calls into nothing.
    hotkey.deliver(ScreenshotHotkey::IDENTIFIER);  // must not reach the destroyed object
}

}  // namespace
}  // namespace vorlinde
