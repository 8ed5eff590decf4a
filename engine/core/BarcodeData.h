#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlinde {

// Symbology flags. A symbology set is their bitwise or; bits above IDENTCODE mean nothing.
// Their names, parsers and order of reading are in SymbologyTable.
constexpr std::int32_t CODE128 = 1;
constexpr std::int32_t EAN8 = 2;
constexpr std::int32_t EAN13 = 4;
constexpr std::int32_t UPCA = 8;
constexpr std::int32_t UPCE = 16;
constexpr std::int32_t CODE39 = 32;
constexpr std::int32_t INTERLEAVED25 = 64;
constexpr std::int32_t IDENTCODE = 128;
constexpr std::int32_t ALL_SYMBOLOGIES = 255;

// True when `flag` is a member of the symbology set `set`.
constexpr bool hasSymbology(std::int32_t set, std::int32_t flag) {
    return (set & flag) > 0;
}

// One decoded barcode: its symbology flag, its text (with the "~~" and "~dNNN" escapes)
// and its position in the scanned picture.
class BarcodeData {
  public:
    std::int32_t getSymbology() const { return symbology; }
    void setSymbology(std::int32_t value) { symbology = value; }
    std::string getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }
    std::int32_t getX() const { return x; }
    std::int32_t getY() const { return y; }
    void setX(std::int32_t value) { x = value; }
    void setY(std::int32_t value) { y = value; }

    bool operator==(const BarcodeData&) const = default;

  private:
    std::int32_t symbology = CODE128;
    std::string text;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The reader's results, in the order the reader found them. The caller owns them.
using BarcodeDataArray = std::vector<BarcodeData>;

}  // namespace vorlinde
