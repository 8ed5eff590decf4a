#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/EngineTypes.h"
#include "core/EngineUtil.h"

namespace vorlinde {

// Pattern tables of two columns (for example the odd and even parity forms of a digit).
using PatternTable10 = std::array<std::array<std::string_view, 2>, 10>;
using PatternTable50 = std::array<std::array<std::string_view, 2>, 50>;

// The common base of the symbology parsers. It holds the element widths of one candidate
// (bar, space, bar, ... in pixels), converts them into module strings with tables that it
// learns from the symbology's start or stop pattern, and builds the decoded data together
// with its escaped text (see BarcodeData). Subclasses add their tables and their decoding
// routine.
class BarcodeParser {
  public:
    BarcodeParser();
    virtual ~BarcodeParser() = default;

    BarcodeParser(const BarcodeParser&) = default;
    BarcodeParser& operator=(const BarcodeParser&) = default;
    BarcodeParser(BarcodeParser&&) = default;
    BarcodeParser& operator=(BarcodeParser&&) = default;

    // The symbology flag this parser reports.
    virtual std::int32_t getSymbology() const = 0;
    // Decodes `widths` in the measured direction, then reversed; the escaped text is in
    // getCode(), the data in getData().
    virtual bool parse() = 0;
    // The AIM symbology identifier of the last symbol parsed.
    virtual std::string getSymbologyIdentifier() const = 0;

    void setWidths(const VectorDouble& newWidths);
    std::string getCode() const { return code; }
    const std::string& getData() const { return data; }

  protected:
    // Appends data characters; the text writes a tilde as "~~" and a control character
    // (0 to 31 and 127) as "~d" with its code in three digits.
    void appendText(std::string_view characters);
    // Starts the data and the text afresh.
    void clearText();
    // Replaces what was read so far with `characters`.
    void replaceText(std::string_view characters);
    void resetReading();
    void reverse();
    // A fixed message, or one that `makeMessage` builds only while debugging: the extra
    // passes offer thousands of candidates that fail, and joining their messages cost more
    // than reading them.
    void trace(std::string_view message) const {
        if (debug) {
            traceMessage(message);
        }
    }
    template <std::invocable MakeMessage>
    void trace(MakeMessage makeMessage) const {
        if (debug) {
            traceMessage(makeMessage());
        }
    }

    bool calibrate();
    void completeTables();
    // Converts the next `count` widths into module digits. With two or more candidate
    // patterns the digits are corrected towards `charModules` modules in all.
    std::string readModules(std::int32_t count, bool advance, const VectorString& candidates);

    static std::int32_t indexOfPattern(const VectorString& patterns, std::string_view pattern);
    static std::int32_t indexInTable10(const PatternTable10& table, std::int32_t column,
                                       std::string_view pattern);
    static std::int32_t indexInTable50(const PatternTable50& table, std::int32_t column,
                                       std::string_view pattern);

    // The common shape of parse(): one attempt in the measured direction, and when it
    // fails one more on the reversed widths, each from an empty text and fresh tables.
    template <typename Decode>
    bool parseBothDirections(Decode decode) {
        clearText();
        resetReading();
        if (decode()) {
            return true;
        }
        reverse();
        return decode();
    }

    VectorDouble widths;
    std::int32_t position = 0;
    std::string code;
    std::string data;
    bool debug = false;
    VectorString startPatterns{"11"};
    std::string stopPattern = "11";
    std::int32_t maxModules = 4;
    std::int32_t charModules = 9;
    VectorDouble barWidths;
    VectorDouble spaceWidths;
    bool calibrated = false;

  private:
    static constexpr std::size_t tableSize = 10;

    // Digits and residuals of one readModules call, corrected in place.
    struct ModuleReading {
        std::string digits;
        VectorDouble residuals;
        std::int32_t total = 0;
    };
    bool readElement(double width, const VectorDouble& table, ModuleReading& reading) const;
    void correctModuleSum(ModuleReading& reading) const;
};

}  // namespace vorlinde
