#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/EngineTypes.h"

namespace vorlinde::test {

// Turns a module string ("211214...", one digit per bar or space, bar first) into the
// element widths in pixels that the bars reader would measure, with the distortions of
// print and scan:
//   WidthSequence("2112142331112").moduleWidth(1.5).inkSpread(0.3).reversed().widths()
class WidthSequence {
  public:
    explicit WidthSequence(std::string modules);

    // Pixels per module; fractions allowed.
    WidthSequence& moduleWidth(double pixels);
    // Every bar wider and every space narrower by this many pixels (negative: thinner ink).
    WidthSequence& inkSpread(double pixels);
    // Adds to each element an amount drawn uniformly from [-pixels, +pixels], repeatable
    // through the seed.
    WidthSequence& jitter(double pixels, std::uint32_t seed);
    // Moves every edge to the nearest pixel boundary, as a picture on a pixel grid does;
    // `phase` is where the first edge lies before rounding, in pixels.
    WidthSequence& pixelGrid(double phase = 0.0);
    // Lists the elements from the last to the first (a symbol read right to left).
    WidthSequence& reversed(bool reverse = true);

    VectorDouble widths() const;

    // The module string of a row of 0/1 modules (1 = bar), such as an encoder prints;
    // leading and trailing light modules are dropped.
    static std::string modulesFromBits(std::string_view bits);

  private:
    VectorDouble distortedWidths() const;

    std::string modules_;
    double moduleWidth_ = 1.0;
    double inkSpread_ = 0.0;
    double jitter_ = 0.0;
    std::uint32_t seed_ = 0;
    bool pixelGrid_ = false;
    double phase_ = 0.0;
    bool reversed_ = false;
};

}  // namespace vorlinde::test
