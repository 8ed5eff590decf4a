/*
 * Builds the pixel widths of a symbol's elements in stages. The setters only record parameters and
 * return *this so they can be chained. distortedWidths scales each digit by the module width and
 * applies ink spread and seeded jitter. widths then optionally snaps edges to the pixel grid and
 * reverses the list. Because the generator is reseeded on every call, repeated calls give
 * identical lists. modulesFromBits goes the other way, turning a row of 0/1 modules into run
 * lengths.
 */
#include "support/WidthSequence.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <utility>

namespace vorlinde::test {

WidthSequence::WidthSequence(std::string modules) : modules_(std::move(modules)) {
    // Each element is exactly one digit from 1 to 9, so a zero or any other character is refused;
    // an empty string passes and yields no widths.
    if (modules_.find_first_not_of("123456789") != std::string::npos) {
        throw std::invalid_argument("module string holds a non-digit or zero: " + modules_);
    }
}

WidthSequence& WidthSequence::moduleWidth(double pixels) {
    moduleWidth_ = pixels;
    return *this;
}

WidthSequence& WidthSequence::inkSpread(double pixels) {
    inkSpread_ = pixels;
    return *this;
}

WidthSequence& WidthSequence::jitter(double pixels, std::uint32_t seed) {
    jitter_ = pixels;
    seed_ = seed;
    return *this;
}

WidthSequence& WidthSequence::pixelGrid(double phase) {
    pixelGrid_ = true;
    phase_ = phase;
    return *this;
}

WidthSequence& WidthSequence::reversed(bool reverse) {
    reversed_ = reverse;
    return *this;
}

VectorDouble WidthSequence::distortedWidths() const {
    // A fresh generator seeded from seed_ on each call makes the jitter repeatable across calls
    // and runs.
    std::mt19937 random(seed_);
    std::uniform_real_distribution<double> noise(-jitter_, jitter_);
    VectorDouble result;
    result.reserve(modules_.size());
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        // Even indices are bars, because the string starts with a bar. Example: "21" at 1.5 px
        // with spread 0.3 gives 3.3 and 1.2.
        const double spread = i % 2 == 0 ? inkSpread_ : -inkSpread_;
        double width = (modules_[i] - '0') * moduleWidth_ + spread;
        if (jitter_ > 0) {
            width += noise(random);
        }
        // Spread or jitter larger than an element clamps it to zero width rather than a negative
        // one.
        result.push_back(std::max(width, 0.0));
    }
    return result;
}

VectorDouble WidthSequence::widths() const {
    VectorDouble result = distortedWidths();
    if (pixelGrid_) {
        // Edges are rounded, not widths, so errors do not accumulate. Example: phase 0.4 and
        // widths 1.5, 1.5 give edges 0.4, 1.9, 3.4, snapped to 0, 2, 3, hence widths 2 and 1.
        double edge = phase_;
        double snappedEdge = std::nearbyint(edge);
        for (double& width : result) {
            edge += width;
            const double nextSnapped = std::nearbyint(edge);
            width = std::max(nextSnapped - snappedEdge, 0.0);
            snappedEdge = nextSnapped;
        }
    }
    // Reversal comes after snapping, so rounding follows the left-to-right edge positions.
    if (reversed_) {
        std::reverse(result.begin(), result.end());
    }
    return result;
}

std::string WidthSequence::modulesFromBits(std::string_view bits) {
    const std::size_t first = bits.find('1');
    const std::size_t last = bits.rfind('1');
    if (first == std::string_view::npos) {
        return "";
    }
    std::string modules;
    std::size_t run = 0;
    // Only the stretch from the first to the last bar is scanned. Example: "0011010" has first 2
    // and last 5, giving runs 2, 1, 1, so "211".
    for (std::size_t i = first; i <= last; ++i) {
        ++run;
        if (i == last || bits[i + 1] != bits[i]) {
            // A run must fit in one digit, the same 1 to 9 range the constructor accepts.
            if (run > 9) {
                throw std::invalid_argument("element wider than nine modules");
            }
            modules += static_cast<char>('0' + run);
            run = 0;
        }
    }
    return modules;
}

}  // namespace vorlinde::test
