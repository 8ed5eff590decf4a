/*
 * Holds the engine's trace hook and its conversions between numbers and text. The sink is a
 * function-local static, created on first use. setTraceSink replaces the sink, and traceMessage
 * forwards only while one is set. parseInteger accepts only an optional sign followed by digits.
 * formatDouble gives a fixed-width scientific form.
 */
#include "core/EngineUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vorlinde {

namespace {

TraceSink& traceSink() {
    static TraceSink sink;
    return sink;
}

}  // namespace

void traceMessage(std::string_view message) {
    // An empty std::function converts to false, so no sink means the message is dropped.
    if (const TraceSink& sink = traceSink()) {
        sink(message);
    }
}

void setTraceSink(TraceSink sink) {
    traceSink() = std::move(sink);
}

std::string formatInteger(std::int32_t value) {
    return std::to_string(value);
}

std::int32_t parseInteger(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    }
    std::int64_t magnitude = 0;
    for (char digit : digits) {
        magnitude = magnitude * 10 + (digit - '0');
        // Checking after each digit keeps long digit strings from overflowing. 2147483648 is let
        // through so that "-2147483648" parses; "2147483648" passes here, but its positive value
        // is then refused below.
        if (magnitude > 2147483648LL) {
            throw std::out_of_range("'" + std::string(text) + "' is out of the integer range");
        }
    }
    // `text` is not empty here, because `digits` was not.
    const std::int64_t value = text.front() == '-' ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        throw std::out_of_range("'" + std::string(text) + "' is out of the integer range");
    }
    return static_cast<std::int32_t>(value);
}

std::string formatDouble(double value) {
    if (std::isnan(value)) {
        return " NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : " INF";
    }
    // "%.14E" gives e.g. "1.50000000000000E+00"; widen the exponent to four digits.
    char buffer[64];
    // The magnitude is printed alone and the sign is added at the end; -0.0 gets a space because
    // it compares equal to 0.0.
    std::snprintf(buffer, sizeof buffer, "%.14E", std::fabs(value));
    std::string text(buffer);
    const std::size_t e = text.find('E');
    // The exponent is read back and reprinted with four digits, e.g. "E+00" becomes "E+0000" and
    // "E-05" becomes "E-0005".
    const int exponent = std::atoi(text.c_str() + e + 1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return (std::signbit(value) && value != 0.0 ? "-" : " ") + text.substr(0, e) + tail;
}

}  // namespace vorlinde
