#pragma once

#include <cstdint>
#include <string>
#include <utility>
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

// One decoded barcode: its symbology flag, what it holds, and its position in the scanned
// picture.
//
// What it holds comes in two forms. `data` is exactly what the symbol encodes, byte for
// byte (ISO/IEC 8859-1 where a byte is 128 or above): control characters as themselves, the
// group separator (29) for a GS1 field end. `text` is the engine's escaped form of the same:
// "~~" for a tilde, "~d" and three digits for a control character by its code, and "~d202"
// wherever Code 128 has FNC1 (also the leading one that marks GS1 data, which `data` leaves
// out). Whatever reaches a person or another program is made from `data`.
class BarcodeData {
  public:
    std::int32_t getSymbology() const { return symbology; }
    void setSymbology(std::int32_t value) { symbology = value; }
    std::string getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }
    const std::string& getData() const { return data; }
    void setData(std::string value) { data = std::move(value); }

    // The AIM symbology identifier ("]C0", "]C1" for GS1-128, "]A4" for Code 39 read as
    // full ASCII, "]E0" ...), which tells a receiving program how to take the data.
    const std::string& getSymbologyIdentifier() const { return symbologyIdentifier; }
    void setSymbologyIdentifier(std::string value) { symbologyIdentifier = std::move(value); }
    // GS1-128: the data are GS1 element strings (application identifier and value), each
    // variable-length field ended by a group separator unless it is the last.
    bool isGs1() const { return symbologyIdentifier == "]C1"; }

    std::int32_t getX() const { return x; }
    std::int32_t getY() const { return y; }
    void setX(std::int32_t value) { x = value; }
    void setY(std::int32_t value) { y = value; }

    bool operator==(const BarcodeData&) const = default;

  private:
    std::int32_t symbology = CODE128;
    std::string text;
    std::string data;
    std::string symbologyIdentifier;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The reader's results, in the order the reader found them. The caller owns them.
using BarcodeDataArray = std::vector<BarcodeData>;

}  // namespace vorlinde
