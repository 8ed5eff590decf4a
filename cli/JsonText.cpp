#include "cli/JsonText.h"

#include <array>

namespace vorlinde {

std::string JsonText::quoted(std::string_view text, Bytes bytes) {
    const bool passUtf8 = bytes == Bytes::Utf8OrLatin1 && isValidUtf8(text);
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && passUtf8) {
            out += c;
        } else {
            appendEscapedByte(out, byte);
        }
    }
    out += '"';
    return out;
}

void JsonText::appendEscapedByte(std::string& out, unsigned char byte) {
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
        out += static_cast<char>(byte);
        return;
    }
    // Control characters and Latin-1 bytes as \u00XX; JSON output stays plain ASCII.
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\u00";
    out += hex[byte >> 4];
    out += hex[byte & 0x0f];
}

bool JsonText::isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t codePoint = lead;
        // F0 to F4 start four bytes, E0 to EF three, C2 to DF two. F5 to FF, C0, C1 and bare
        // continuation bytes 80 to BF are refused; C0 and C1 could only start overlong two-byte
        // forms.
        if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            codePoint = lead & 0x07;
        } else if (lead >= 0xe0) {
            length = lead <= 0xef ? 3 : 0;
            codePoint = lead & 0x0f;
        } else if (lead >= 0xc2) {
            length = 2;
            codePoint = lead & 0x1f;
        } else if (lead >= 0x80) {
            return false;
        }
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        // E0 80 80 decodes to 0, below 0x800, so it is overlong. ED A0 80 gives 0xD800, a
        // surrogate. F4 90 80 80 gives 0x110000, above 0x10FFFF.
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
        if (overlong || surrogate || codePoint > 0x10ffff) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace vorlinde
