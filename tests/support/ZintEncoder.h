#pragma once

#include <string>
#include <string_view>

#include "image/Bitmap.h"

namespace vorlinde::test {

// Module strings of symbols encoded by zint, an encoder independent of our parsers' tables.
// The tests that use these need the `zint` program (Debian package zint).
class ZintEncoder {
  public:
    // zint's symbology numbers for the symbols the tests draw.
    static constexpr int CODE128 = 20;
    static constexpr int GS1_128 = 16;  // data with the application identifiers in brackets
    static constexpr int CODE39 = 8;
    static constexpr int EAN13 = 13;  // EAN-8 from 7 digits
    static constexpr int INTERLEAVED25 = 3;
    static constexpr int IDENTCODE = 22;
    static constexpr int UPCA = 34;
    static constexpr int UPCE = 37;

    // The module string ("211214...", bar first, one digit per element) of `data` encoded
    // as zint symbology `type`. Throws std::runtime_error when zint fails.
    static std::string moduleString(int type, std::string_view data);

    // The symbol as zint draws it (with its human-readable text), through a BMP file.
    // `options` are further zint options, such as "--scale=1 --rotate=90".
    static Bitmap picture(int type, std::string_view data, std::string_view options);

    // Turns zint's hexadecimal dump of one row ("D2 14 6") into a module string. Padding
    // bits after the last bar are dropped.
    static std::string modulesFromDump(std::string_view dump);
};

}  // namespace vorlinde::test
