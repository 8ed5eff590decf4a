// Key strings that are too long or do not balance: a clear message or a bounded result,
// and never a key left pressed in the user's session.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/SendKeysInterpreter.h"
#include "platform/fake/RecordingKeyEventSink.h"
#include "platform/fake/UsKeyboardLayout.h"

namespace vorlinde {
namespace {

class HostileKeyStringTest : public testing::Test {
  protected:
    bool send(std::string_view keyString) { return interpreter.sendKeys(keyString, false); }

    bool anyKeyDown() const {
        std::array<bool, 256> down{};
        for (const KeyEvent& event : sink.events) {
            down[event.code] = (event.flags & KeyEvent::KEY_UP) == 0;
        }
        for (const bool isDown : down) {
            if (isDown) {
                return true;
            }
        }
        return false;
    }

    UsKeyboardLayout layout;
    RecordingKeyEventSink sink;
    std::vector<std::string> messages;
    SendKeysInterpreter interpreter{
        layout, sink, [this](std::string_view message) { messages.emplace_back(message); }};
};

TEST_F(HostileKeyStringTest, OneMegabyteIsRefusedWholeBeforeAnyKey) {
    const std::string keyString(1 << 20, 'a');
    EXPECT_FALSE(send(keyString));
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Key string too long"});
}

TEST_F(HostileKeyStringTest, LongestAllowedKeyStringIsTypedWhole) {
    const std::string keyString(SendKeysInterpreter::MAX_KEY_STRING_LENGTH, 'a');
    EXPECT_TRUE(send(keyString));
    EXPECT_EQ(sink.events.size(), 2 * keyString.size());
    EXPECT_TRUE(messages.empty());
}

// Literal typing has no such limit: a barcode's text is bounded by what the engine decodes,
// and each character costs a fixed number of events.
TEST_F(HostileKeyStringTest, LongTextIsTypedLiterally) {
    const std::string text(1 << 20, '{');
    interpreter.typeText(text, false);
    EXPECT_EQ(sink.events.size(), 4 * text.size());  // Shift, [, [ up, Shift up
    EXPECT_FALSE(anyKeyDown());
}

struct UnbalancedCase {
    std::string keyString;
    bool complete;
    std::vector<std::string> messages;
};

class HostileUnbalancedKeyString : public HostileKeyStringTest,
                                   public testing::WithParamInterface<UnbalancedCase> {};

TEST_P(HostileUnbalancedKeyString, EndsWithNoKeyHeld) {
    EXPECT_EQ(send(GetParam().keyString), GetParam().complete);
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_FALSE(anyKeyDown());
}

INSTANTIATE_TEST_SUITE_P(
    Strings, HostileUnbalancedKeyString,
    testing::Values(UnbalancedCase{"^%+((((a", true, {}}, UnbalancedCase{"a))))+", true, {}},
                    UnbalancedCase{"+(^{ENTER", false, {"No Close"}},
                    UnbalancedCase{"{{{{{{", true, {}}, UnbalancedCase{"}}}}", true, {}},
                    UnbalancedCase{"%{" + std::string(5000, 'x'), false, {"No Close"}},
                    UnbalancedCase{
                        "+{" + std::string(5000, 'x') + "}", true, {"Invalid Key Name"}}));

}  // namespace
}  // namespace vorlinde
