#include "symbologies/BarcodeParser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/EngineUtil.h"
#include "core/VisionConfiguration.h"

namespace vorlinde {

namespace {

// Below this difference between one-module spaces and bars (in pixels) the difference is
// taken for noise, and the wider entries are plain multiples of the one-module width.
constexpr double minimumInkSpread = 0.75;
// Two measurements of the same module count may differ by half the first one at most.
constexpr double calibrationTolerance = 0.5;

char digitChar(std::int32_t digit) {
    return static_cast<char>('0' + digit);
}

std::int32_t digitValue(char digit) {
    return digit - '0';
}

// Fills entries 2 to 4 of one width table. `spread` is positive for the wider elements
// (bars when ink spreads) and is taken off once per element, not once per module.
void completeTable(VectorDouble& table, double spread) {
    if (table[2] == 0 && table[3] > 0) {
        table[2] = table[1] + (table[3] - table[1]) / 2;
    }
    if (table[2] == 0) {
        table[2] = 2 * (table[1] + spread) - spread;
    }
    if (table[3] == 0) {
        table[3] = 3 * (table[1] + spread) - spread;
    }
    if (table[4] == 0) {
        table[4] = table[2] - table[1] + table[3];
    }
}

}  // namespace

BarcodeParser::BarcodeParser()
    : debug(configuration().debug), barWidths(tableSize, 0.0), spaceWidths(tableSize, 0.0) {}

void BarcodeParser::setWidths(const VectorDouble& newWidths) {
    // Into the memory the last widths left: a parser serves candidate after candidate.
    widths.assign(newWidths.begin(), newWidths.end());
}

void BarcodeParser::appendText(std::string_view characters) {
    data += characters;
    for (const char character : characters) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '~') {
            code += "~~";
        } else if (byte < 32 || byte == 127) {
            const std::string digits = formatInteger(byte);
            code += "~d" + std::string(3 - digits.size(), '0') + digits;
        } else {
            code += character;
        }
    }
}

void BarcodeParser::clearText() {
    code.clear();
    data.clear();
}

void BarcodeParser::replaceText(std::string_view characters) {
    clearText();
    appendText(characters);
}

void BarcodeParser::resetReading() {
    position = 0;
    calibrated = false;
    barWidths.assign(tableSize, 0.0);
    spaceWidths.assign(tableSize, 0.0);
}

void BarcodeParser::reverse() {
    std::reverse(widths.begin(), widths.end());
    clearText();
    resetReading();
}

bool BarcodeParser::calibrate() {
    if (calibrated) {
        return true;
    }
    // Stays set when this calibration fails: the rest of the reading goes on with the
    // tables as they stand instead of learning again from the same widths.
    calibrated = true;

    const bool fromStart = startPatterns.size() == 1;
    const std::string& pattern = fromStart ? startPatterns.front() : stopPattern;
    if (widths.size() < pattern.size()) {
        return false;
    }
    const std::size_t sampleStart = fromStart ? 0 : widths.size() - pattern.size();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        VectorDouble& table = i % 2 == 0 ? barWidths : spaceWidths;
        const std::int32_t modules = digitValue(pattern[i]);
        const double sample = widths[sampleStart + i];
        double& expected = table[static_cast<std::size_t>(modules)];
        if (expected == 0) {
            expected = sample;
        } else if (std::abs(expected - sample) / expected > calibrationTolerance) {
            return false;
        }
    }
    completeTables();
    return true;
}

void BarcodeParser::completeTables() {
    // Printing makes bars wider (or narrower) than spaces by the same amount whatever
    // their module count, so the estimate keeps that amount instead of scaling it.
    const double difference = spaceWidths[1] - barWidths[1];
    const double halfSpread = std::abs(difference) > minimumInkSpread ? difference / 2 : 0.0;
    completeTable(barWidths, halfSpread);
    completeTable(spaceWidths, -halfSpread);
}

bool BarcodeParser::readElement(double width, const VectorDouble& table,
                                ModuleReading& reading) const {
    const auto entry = [&table](std::int32_t modules) {
        return table[static_cast<std::size_t>(modules)];
    };
    std::int32_t digit = 0;
    double residual = 0;
    if (width <= entry(1)) {
        digit = 1;
    } else if (width > entry(maxModules)) {
        digit = maxModules;
        residual = width - entry(maxModules);
    } else {
        for (std::int32_t k = 1; k < maxModules && digit == 0; ++k) {
            const double half = (entry(k + 1) - entry(k)) / 2;
            if (entry(k + 1) - half <= width && width <= entry(k + 1)) {
                digit = k + 1;
                residual = width - entry(k + 1);
            } else if (entry(k) <= width && width <= entry(k) + half) {
                digit = k;
                residual = width - entry(k);
            }
        }
        if (digit == 0) {
            return false;  // the table does not grow with the module count here
        }
    }
    reading.digits += digitChar(digit);
    reading.residuals.push_back(residual);
    reading.total += digit;
    return true;
}

void BarcodeParser::correctModuleSum(ModuleReading& reading) const {
    while (reading.total != charModules) {
        const bool widen = reading.total < charModules;
        std::size_t winner = reading.digits.size();
        for (std::size_t i = 0; i < reading.digits.size(); ++i) {
            const double residual = reading.residuals[i];
            const std::int32_t digit = digitValue(reading.digits[i]);
            if (residual == 0 || (widen ? digit >= maxModules : digit <= 1)) {
                continue;
            }
            // Widening takes the element measured farthest above its module count,
            // narrowing the one farthest below; the earlier element wins a tie.
            if (winner == reading.digits.size() || (widen ? residual > reading.residuals[winner]
                                                          : residual < reading.residuals[winner])) {
                winner = i;
            }
        }
        if (winner == reading.digits.size()) {
            return;
        }
        reading.residuals[winner] = 0;
        const std::int32_t step = widen ? 1 : -1;
        reading.digits[winner] = digitChar(digitValue(reading.digits[winner]) + step);
        reading.total += step;
    }
}

std::string BarcodeParser::readModules(std::int32_t count, bool advance,
                                       const VectorString& candidates) {
    if (!calibrate()) {
        return "";
    }
    ModuleReading reading;
    std::size_t cursor = static_cast<std::size_t>(position);
    for (std::int32_t i = 0; i < count && cursor < widths.size(); ++i, ++cursor) {
        if (advance) {
            ++position;
        }
        readElement(widths[cursor], cursor % 2 == 0 ? barWidths : spaceWidths, reading);
    }
    if (candidates.size() >= 2) {
        correctModuleSum(reading);
    }
    return reading.digits;
}

std::int32_t BarcodeParser::indexOfPattern(const VectorString& patterns, std::string_view pattern) {
    const auto found = std::find(patterns.begin(), patterns.end(), pattern);
    return found == patterns.end() ? -1 : static_cast<std::int32_t>(found - patterns.begin());
}

namespace {

template <typename Table>
std::int32_t indexInColumn(const Table& table, std::int32_t column, std::string_view pattern) {
    const auto columnIndex = static_cast<std::size_t>(column);
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row][columnIndex] == pattern) {
            return static_cast<std::int32_t>(row);
        }
    }
    return -1;
}

}  // namespace

std::int32_t BarcodeParser::indexInTable10(const PatternTable10& table, std::int32_t column,
                                           std::string_view pattern) {
    return indexInColumn(table, column, pattern);
}

std::int32_t BarcodeParser::indexInTable50(const PatternTable50& table, std::int32_t column,
                                           std::string_view pattern) {
    return indexInColumn(table, column, pattern);
}

}  // namespace vorlinde
