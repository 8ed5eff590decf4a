#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlinde::test {

// Module strings of Code 128 symbols built from symbol values with our own tables: the
// start value (103 to 105), the data values, the modulo-103 check value and the stop.
// For cases an encoder would never produce (a wrong check, a foreign pattern).
class Code128Symbol {
  public:
    static std::int32_t checkValue(std::int32_t start, const std::vector<std::int32_t>& values);
    static std::string modules(std::int32_t start, const std::vector<std::int32_t>& values);
    // The same with the given check value instead of the right one.
    static std::string modulesWithCheck(std::int32_t start, const std::vector<std::int32_t>& values,
                                        std::int32_t check);
    static std::string pattern(std::int32_t value);
};

}  // namespace vorlinde::test
