#pragma once

#include <string>

namespace vorlinde::test {

// Module strings of EAN/UPC symbols built from digits with our own tables, for the cases
// an encoder refuses to make (a wrong check digit, a foreign parity). Digits are taken as
// given: no check digit is added.
class EANSymbol {
  public:
    // Thirteen digits; the first one chooses the parities of left digits 2 to 6.
    static std::string ean13(const std::string& digits);
    // Left digits with the given parity letters ("A" or "B", one per left digit).
    static std::string withParity(const std::string& left, const std::string& parity,
                                  const std::string& right);
    static std::string ean8(const std::string& digits);
    static std::string upca(const std::string& digits);
    // Six digits with the given parity letters ("O" odd or "E" even, one per digit).
    static std::string upce(const std::string& digits, const std::string& parity);
};

}  // namespace vorlinde::test
