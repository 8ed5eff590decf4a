/*
 * Turns a text into keysyms one character at a time. Each line-break form becomes one Return, and
 * any other control character makes the whole text refused.
 */
#include "platform/wayland/KeysymText.h"

#include <QList>

namespace vorlinde {
namespace {

constexpr std::uint32_t UNICODE_KEYSYM_BASE = 0x01000000;

// Covers the C0 range below 0x20, DEL and the C1 range 0x80 to 0x9f. Tab, CR and LF are handled
// before this test is reached.
bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

}  // namespace

std::uint32_t KeysymText::forCharacter(char32_t character) {
    if (character < 0x100) {
        return character;
    }
    return UNICODE_KEYSYM_BASE + character;
}

std::optional<std::vector<std::uint32_t>> KeysymText::fromText(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    std::vector<std::uint32_t> keysyms;
    keysyms.reserve(static_cast<std::size_t>(characters.size()));
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const auto character = static_cast<char32_t>(characters[i]);
        if (character == U'\r') {
            const bool pairedWithLineFeed =
                i + 1 < characters.size() && characters[i + 1] == uint{'\n'};
            // Skipping the LF that follows a CR makes CR LF a single Return: "a\r\nb" gives a,
            // Return, b, while "a\r\rb" gives two Returns.
            i += pairedWithLineFeed ? 1 : 0;
            keysyms.push_back(RETURN);
        } else if (character == U'\n') {
            keysyms.push_back(RETURN);
        } else if (character == U'\t') {
            keysyms.push_back(TAB);
        } else if (isControl(character)) {
            return std::nullopt;
        } else {
            keysyms.push_back(forCharacter(character));
        }
    }
    return keysyms;
}

}  // namespace vorlinde
