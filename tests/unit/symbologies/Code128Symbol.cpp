/*
 * Builds Code 128 module strings straight from symbol values with the project's own pattern
 * tables. Values of 103 and above pick a start pattern and the rest a character pattern. modules
 * adds the correct check before the stop, and modulesWithCheck lets a test put a wrong one there.
 */
#include "Code128Symbol.h"

#include <cstddef>

#include "symbologies/Code128Tables.h"

namespace vorlinde::test {

std::string Code128Symbol::pattern(std::int32_t value) {
    if (value >= 103) {
        // 103, 104 and 105 index start patterns 0, 1 and 2. at() throws std::out_of_range for a
        // value beyond either table.
        return code128::startPatterns().at(static_cast<std::size_t>(value - 103));
    }
    return code128::characterPatterns().at(static_cast<std::size_t>(value));
}

std::int32_t Code128Symbol::checkValue(std::int32_t start,
                                       const std::vector<std::int32_t>& values) {
    // The start value is weighted 1 and the data values 1, 2, 3 in order. For example 103 + 98 +
    // 65 × 2 + 33 × 3 = 430, and 430 % 103 = 18.
    std::int32_t sum = start;
    std::int32_t weight = 1;
    for (std::int32_t value : values) {
        sum += value * weight++;
    }
    return sum % 103;
}

std::string Code128Symbol::modules(std::int32_t start, const std::vector<std::int32_t>& values) {
    return modulesWithCheck(start, values, checkValue(start, values));
}

std::string Code128Symbol::modulesWithCheck(std::int32_t start,
                                            const std::vector<std::int32_t>& values,
                                            std::int32_t check) {
    std::string result = pattern(start);
    for (std::int32_t value : values) {
        result += pattern(value);
    }
    // The check pattern goes after the data and before the fixed stop string.
    return result + pattern(check) + code128::stopPattern;
}

}  // namespace vorlinde::test
