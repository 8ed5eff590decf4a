#include "app/logic/HotkeyRule.h"

#include <gtest/gtest.h>

#include "app/logic/ShortcutKeys.h"

namespace vorlinde {
namespace {

struct Pressed {
    QKeyCombination keys;
    bool accepted;
};

// Through the key mapping the hotkey field uses, so a key the mapping names differently
// (Print, the F keys) is judged as the user pressed it.
class HotkeyRuleTest : public testing::TestWithParam<Pressed> {};

TEST_P(HotkeyRuleTest, AcceptsOnlyCombinationsThatTypeNothing) {
    const Pressed& c = GetParam();
    const int shortcut = ShortcutKeys::fromQt(c.keys);
    ASSERT_NE(shortcut, 0) << c.keys.toCombined();
    EXPECT_EQ(HotkeyRule::refusal(shortcut).empty(), c.accepted) << c.keys.toCombined();
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, HotkeyRuleTest,
    testing::Values(
        Pressed{Qt::CTRL | Qt::ALT | Qt::Key_B, true}, Pressed{Qt::CTRL | Qt::Key_W, true},
        Pressed{Qt::ALT | Qt::Key_1, true}, Pressed{Qt::SHIFT | Qt::CTRL | Qt::Key_F5, true},
        Pressed{Qt::META | Qt::Key_B, true}, Pressed{Qt::SHIFT | Qt::META | Qt::Key_S, true},
        Pressed{QKeyCombination(Qt::Key_F5), true}, Pressed{QKeyCombination(Qt::Key_F24), true},
        Pressed{QKeyCombination(Qt::Key_Print), true}, Pressed{Qt::SHIFT | Qt::Key_F1, true},
        // Typed as text or editing it: every program would lose the key.
        Pressed{QKeyCombination(Qt::Key_A), false}, Pressed{Qt::SHIFT | Qt::Key_A, false},
        Pressed{QKeyCombination(Qt::Key_Backspace), false},
        Pressed{QKeyCombination(Qt::Key_Delete), false},
        Pressed{QKeyCombination(Qt::Key_Space), false},
        Pressed{QKeyCombination(Qt::Key_Home), false}, Pressed{Qt::SHIFT | Qt::Key_5, false}));

TEST(HotkeyRuleRefusal, NamesTheKeyAndTheWayOut) {
    EXPECT_EQ(HotkeyRule::refusal(0), "") << "no hotkey at all harms nobody";
    const std::string said = HotkeyRule::refusal('A');
    EXPECT_NE(said.find("A would be taken"), std::string::npos) << said;
    EXPECT_NE(said.find("Ctrl, Alt or Super"), std::string::npos) << said;
}

}  // namespace
}  // namespace vorlinde
