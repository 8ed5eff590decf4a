/*
 * Builds EAN and UPC module strings straight from digits, with no check digit added. ean13, ean8
 * and upca all go through withParity, which lays out edge guard, left digits in set A or B, centre
 * guard, right digits in set C and edge guard. upce has its own loop with no centre guard.
 */
#include "EANSymbol.h"

#include <stdexcept>

#include "symbologies/EANTables.h"

namespace vorlinde::test {

namespace {

// The digit's offset from '0' is the index, and at() throws for an index past the table.
std::string pattern(const PatternTable10& set, char digit) {
    return std::string(set.at(static_cast<std::size_t>(digit - '0'))[1]);
}

std::string rightHalf(const std::string& digits) {
    std::string modules;
    for (char digit : digits) {
        modules += pattern(setC, digit);
    }
    return modules;
}

}  // namespace

std::string EANSymbol::withParity(const std::string& left, const std::string& parity,
                                  const std::string& right) {
    if (left.size() != parity.size()) {
        throw std::invalid_argument("one parity letter per left digit");
    }
    std::string modules(eanEdgeGuard);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Only B or E chooses set B; any other letter, such as A or O, chooses set A.
        const bool even = parity[i] == 'B' || parity[i] == 'E';
        modules += pattern(even ? setB : setA, left[i]);
    }
    modules += eanCentreGuard;
    return modules + rightHalf(right) + std::string(eanEdgeGuard);
}

std::string EANSymbol::ean13(const std::string& digits) {
    // The first digit is never drawn: it only picks the parities of left digits 2 to 6, and left
    // digit 1 is always A.
    const std::string parity =
        "A" + firstDigitParity().at(static_cast<std::size_t>(digits.at(0) - '0'));
    return withParity(digits.substr(1, 6), parity, digits.substr(7, 6));
}

std::string EANSymbol::ean8(const std::string& digits) {
    return withParity(digits.substr(0, 4), "AAAA", digits.substr(4, 4));
}

std::string EANSymbol::upca(const std::string& digits) {
    return withParity(digits.substr(0, 6), "AAAAAA", digits.substr(6, 6));
}

std::string EANSymbol::upce(const std::string& digits, const std::string& parity) {
    std::string modules(eanEdgeGuard);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        modules += pattern(parity.at(i) == 'E' ? setB : setA, digits[i]);
    }
    return modules + "111111";
}

}  // namespace vorlinde::test
