#include "platform/wayland/KeysymText.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

using Keysyms = std::vector<std::uint32_t>;
constexpr std::uint32_t RETURN = KeysymText::RETURN;

struct TextCase {
    const char* utf8;
    Keysyms keysyms;
};

class KeysymTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(KeysymTextTest, EachCharacterBecomesOneKeysym) {
    const auto keysyms = KeysymText::fromText(QString::fromUtf8(GetParam().utf8));
    ASSERT_TRUE(keysyms.has_value());
    EXPECT_EQ(*keysyms, GetParam().keysyms);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeysymTextTest,
    testing::Values(TextCase{"", {}}, TextCase{"Ab1 ~", {'A', 'b', '1', ' ', '~'}},
                    // Latin-1 letters are their own keysyms; the euro sign is Unicode's.
                    TextCase{"äöü€", {0xe4, 0xf6, 0xfc, 0x010020ac}},
                    // A character outside the basic plane (a surrogate pair in QString).
                    TextCase{"\xF0\x9F\x98\x80", {0x0101f600}},
                    // Every kind of line break is one Return; a tab is Tab.
                    TextCase{"a\nb\r\nc\rd\te",
                             {'a', RETURN, 'b', RETURN, 'c', RETURN, 'd', KeysymText::TAB, 'e'}},
                    TextCase{"\r\n\n", {RETURN, RETURN}}));

TEST(KeysymTextRefusal, ControlCharactersRefuseTheWholeText) {
    for (const char* text : {"a\x01", "\x1b[A", "x\x7f", "y\xC2\x85"}) {
        EXPECT_FALSE(KeysymText::fromText(QString::fromUtf8(text)).has_value()) << text;
    }
}

}  // namespace
}  // namespace vorlinde
