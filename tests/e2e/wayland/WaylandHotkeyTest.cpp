#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "TestBackend.h"
#include "platform/wayland/PortalHotkey.h"

namespace vorlinde {
namespace {

constexpr int WAIT_MS = 3000;

class WaylandHotkeyTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        TestBackend::setKdeQuirk(GetParam());
        hotkey_.setHandler([this](int identifier) { activated_.push_back(identifier); });
    }
    void TearDown() override { TestBackend::setKdeQuirk(false); }

    // Presses the shortcut at the backend; true when the handler saw exactly `expected`.
    bool pressReaches(int identifier, const std::vector<int>& expected) {
        activated_.clear();
        TestBackend::activateShortcut(PortalHotkey::shortcutId(identifier));
        if (expected.empty()) {
            QTest::qWait(300);
        } else {
            static_cast<void>(
                QTest::qWaitFor([&] { return activated_.size() >= expected.size(); }, WAIT_MS));
        }
        return activated_ == expected;
    }

    PortalHotkey hotkey_;
    std::vector<int> activated_;
};

// The portal's activation of a bound shortcut reaches the handler with its identifier;
// with KDE Plasma 5.27's behaviour (BindShortcuts answers with an empty list) as well.
TEST_P(WaylandHotkeyTest, ActivationReachesTheHandler) {
    ASSERT_TRUE(hotkey_.registerHotkey(3, Hotkey::MOD_CONTROL | Hotkey::MOD_ALT, 'B'))
        << hotkey_.errorText().toStdString();
    EXPECT_TRUE(TestBackend::boundShortcuts().contains(PortalHotkey::shortcutId(3)));
    EXPECT_TRUE(pressReaches(3, {3}));
}

// Changing the set keeps the other bindings; an unregistered one no longer fires.
TEST_P(WaylandHotkeyTest, UnregisteringOneKeepsTheOthers) {
    ASSERT_TRUE(hotkey_.registerHotkey(1, Hotkey::MOD_CONTROL, 112));
    ASSERT_TRUE(hotkey_.registerHotkey(2, Hotkey::MOD_SHIFT, 'Q'));
    EXPECT_TRUE(pressReaches(1, {1}));
    EXPECT_TRUE(pressReaches(2, {2}));

    hotkey_.unregisterHotkey(1);

    EXPECT_TRUE(pressReaches(1, {}));
    EXPECT_TRUE(pressReaches(2, {2}));
    hotkey_.unregisterHotkey(2);
    EXPECT_TRUE(pressReaches(2, {}));
}

INSTANTIATE_TEST_SUITE_P(Desktops, WaylandHotkeyTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& desktop) {
                             return desktop.param ? "KdeQuirk" : "Plain";
                         });

TEST(WaylandHotkeyRefusal, AKeyWithoutANameIsNotRegistered) {
    PortalHotkey hotkey;
    EXPECT_FALSE(hotkey.registerHotkey(1, Hotkey::MOD_CONTROL, 0));
    EXPECT_FALSE(hotkey.errorText().isEmpty());
}

}  // namespace
}  // namespace vorlinde
