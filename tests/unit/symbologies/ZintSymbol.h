#pragma once

#include <optional>
#include <string>

namespace vorlinde::test {

// Symbols encoded by zint, an encoder independent of our tables. zint prints a linear
// symbol's modules as hexadecimal digits (four modules each, bar = 1); this turns them
// into a module string.
class ZintSymbol {
  public:
    // zint's symbology numbers.
    static constexpr int CODE128 = 20;
    static constexpr int GS1_128 = 16;
    static constexpr int INTERLEAVED25 = 3;
    static constexpr int CODE39 = 8;
    static constexpr int CODE39_FULL_ASCII = 9;
    static constexpr int EAN = 13;  // EAN-13 from 12 digits, EAN-8 from 7
    static constexpr int IDENTCODE = 22;
    static constexpr int UPCA = 34;
    static constexpr int UPCE = 37;

    // The module string of `data` encoded as `symbology`, with extra command-line
    // `options` (for example "--esc"), or nothing when zint is missing or refuses the data.
    static std::optional<std::string> modules(int symbology, const std::string& data,
                                              const std::string& options = "");
    static bool available();
};

}  // namespace vorlinde::test
