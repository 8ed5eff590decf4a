#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vorlinde {

// The engine's single trace output. Callers only call it when their own debug switch is
// on. Without a sink the message is discarded; nothing is ever written to a console.
void traceMessage(std::string_view message);

// Installs a receiver for trace messages (tests and debugging tools); an empty function
// restores discarding. Not thread-safe: set it before scanning.
using TraceSink = std::function<void(std::string_view)>;
void setTraceSink(TraceSink sink);

// Decimal digits with a leading "-" for negative values; no padding, no separators.
std::string formatInteger(std::int32_t value);

// Decimal conversion of the whole string. Throws std::invalid_argument when the string is
// not a decimal integer and std::out_of_range when it does not fit 32 bits.
std::int32_t parseInteger(std::string_view text);

// The 23-character scientific form: sign (space or "-"), one digit, a point, 14 digits,
// "E", the exponent's sign and four exponent digits. 1.5 gives " 1.50000000000000E+0000".
std::string formatDouble(double value);

}  // namespace vorlinde
