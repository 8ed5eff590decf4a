#pragma once

#include <string>
#include <string_view>

namespace vorlinde {

// Barcode data hold one character per byte, those of 128 and above from ISO/IEC 8859-1
// (Latin-1); the desktop speaks UTF-8.
class Latin1Text {
  public:
    // `latin1` as UTF-8, character for character.
    static std::string toUtf8(std::string_view latin1);
    // Appends the UTF-8 form of one Unicode code point.
    static void appendUtf8(std::string& out, char32_t character);
};

}  // namespace vorlinde
