#pragma once

#include <string>
#include <string_view>

#include "image/Bitmap.h"

namespace vorlinde::test {

// Symbols encoded by zint, an encoder independent of our parsers' tables: as module strings
// for the parser tests, as picture files for the programs under test, or as the engine's
// bitmap. Every test that needs a symbol from outside our own code comes through here.
// zint is a test dependency (scripts/packages-test.txt).
class ZintEncoder {
  public:
    // zint's symbology numbers for the symbols the tests draw.
    static constexpr int INTERLEAVED25 = 3;
    static constexpr int CODE39 = 8;
    static constexpr int CODE39_FULL_ASCII = 9;
    static constexpr int EAN13 = 13;    // EAN-8 from 7 digits
    static constexpr int GS1_128 = 16;  // data with the application identifiers in brackets
    static constexpr int CODE128 = 20;
    static constexpr int IDENTCODE = 22;
    static constexpr int UPCA = 34;
    static constexpr int UPCE = 37;

    // Whether the zint program can be run.
    static bool available();

    // The module string ("211214...", bar first, one digit per element) of `data` encoded
    // as zint symbology `type`. `options` are further zint options, such as "--esc" (then
    // "\x1d" in `data` is one character). Throws std::runtime_error with zint's message when
    // zint refuses the data.
    static std::string moduleString(int type, std::string_view data, std::string_view options = {});

    // Writes zint's drawing of the symbol (with its human-readable text) to `path`, in the
    // format its extension names (.png, .bmp, .svg...). Throws like moduleString.
    static void writePicture(int type, std::string_view data, const std::string& path,
                             std::string_view options = {});

    // The drawing as the engine's bitmap, through a temporary BMP file.
    static Bitmap picture(int type, std::string_view data, std::string_view options = {});
};

}  // namespace vorlinde::test
