/*
 * Converts Latin-1 bytes to UTF-8 by treating each byte as the code point of the same number.
 */
#include "app/logic/Latin1Text.h"

namespace vorlinde {

std::string Latin1Text::toUtf8(std::string_view latin1) {
    std::string utf8;
    // The reserve is only a lower bound, since every byte of 128 or more takes two bytes of
    // output.
    utf8.reserve(latin1.size());
    for (const char byte : latin1) {
        appendUtf8(utf8, static_cast<unsigned char>(byte));
    }
    return utf8;
}

void Latin1Text::appendUtf8(std::string& out, char32_t character) {
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    // Standard UTF-8 by range: 0xE9 gives C3 A9, and the picture 0x241D gives E2 90 9D.
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | (character >> 6));
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        put(0xE0 | (character >> 12));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | (character >> 18));
        put(0x80 | ((character >> 12) & 0x3F));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

}  // namespace vorlinde
