#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorlinde {

// A text as the keysyms that type it, for the ways of typing on Wayland that take keysyms
// instead of the keys of a layout: the compositor finds a key for each, so characters that
// the active layout lacks ("€" on a US layout) are typed too.
class KeysymText {
  public:
    static constexpr std::uint32_t RETURN = 0xff0d;
    static constexpr std::uint32_t TAB = 0xff09;

    // One keysym per character; each line break (LF, CR LF or a lone CR) is one Return.
    // Nothing when the text holds another control character, which no key types: the
    // caller then hands the text over another way instead of typing part of it.
    static std::optional<std::vector<std::uint32_t>> fromText(const QString& text);

    // The keysym of one printable character: Latin-1 characters are their own keysyms,
    // the rest of Unicode is 0x01000000 plus the code point.
    static std::uint32_t forCharacter(char32_t character);
};

}  // namespace vorlinde
