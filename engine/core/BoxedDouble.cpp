#include "core/BoxedDouble.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vorlinde {

double roundHalfEven(double value) {
    // The default floating-point environment rounds to nearest, ties to even; the engine
    // never changes it.
    return std::nearbyint(value);
}

std::int32_t roundToInt(double value) {
    const double rounded = roundHalfEven(value);
    if (std::isnan(rounded)) {
        return 0;
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

std::vector<double> subList(const std::vector<double>& values, int from, int to) {
    std::vector<double> result;
    const int end = std::min(to, static_cast<int>(values.size()));
    for (int i = std::max(from, 0); i < end; ++i) {
        result.push_back(values[static_cast<std::size_t>(i)]);
    }
    return result;
}

void sortAscending(std::vector<double>& values) {
    // A bubble sort that exchanges only on "strictly smaller": with NaN in the list no
    // faster sort reproduces its order, and the engine's lists are short.
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = count - 1; j > i; --j) {
            if (values[j] < values[j - 1]) {
                std::swap(values[j], values[j - 1]);
            }
        }
    }
}

}  // namespace vorlinde
