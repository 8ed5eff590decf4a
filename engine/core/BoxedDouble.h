#pragma once

#include <cstdint>
#include <vector>

namespace vorlinde {

// Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// roundHalfEven as a 32-bit integer. Values beyond the integer range saturate at its ends
// and NaN gives 0, so that a runaway coordinate can never cause an undefined conversion.
std::int32_t roundToInt(double value);

// A double that can be handed around as an object. Lists of numbers are plain
// std::vector<double> (see the helpers below), so this class is rarely needed.
class BoxedDouble {
  public:
    explicit BoxedDouble(double number) : value(number) {}
    explicit BoxedDouble(std::int32_t number) : value(static_cast<double>(number)) {}

    // The value rounded to the nearest integer, halves to even.
    std::int32_t intValue() const { return roundToInt(value); }

    double value;
};

// A new list with the values at the indexes from, from + 1, ..., to - 1; indexes at or beyond
// the end are skipped, and to <= from gives an empty list.
std::vector<double> subList(const std::vector<double>& values, int from, int to);

// Orders the values ascending exactly as a bubble sort that exchanges a pair only when the
// later value is strictly smaller: equal values (also 0.0 and -0.0) keep their order, and
// the result is defined even when the list holds NaN.
void sortAscending(std::vector<double>& values);

}  // namespace vorlinde
