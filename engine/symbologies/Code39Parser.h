#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "symbologies/BarcodeParser.h"

namespace vorlinde {

// Decodes Code 39 between its "*" start and stop characters. No check character is
// verified.
//
// With full ASCII on (the default), the pairs that begin with "$", "%", "/" or "+" stand
// for the characters of the full-ASCII table. A symbol that holds a pair the table does not
// have (such as "$/", or a "+" right before the stop) cannot be full ASCII and reads as
// plain Code 39 as a whole, so that "ABC-123 $/+%" stays what it says. With full ASCII
// off, every symbol reads plainly ("A/B" stays "A/B").
class Code39Parser : public BarcodeParser {
  public:
    Code39Parser();

    std::int32_t getSymbology() const override;
    // "]A4" when pairs were read as full-ASCII characters, else "]A0".
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    bool parse39();

    void setFullAscii(bool on) { fullAscii = on; }
    bool getFullAscii() const { return fullAscii; }

    // The full-ASCII reading of plain Code 39 characters, or nothing when they hold a pair
    // that no full-ASCII character has.
    static std::optional<std::string> fullAsciiText(const std::string& plain);

  private:
    // Reads one character and the gap after it; the row in the character table, or -1.
    std::int32_t readCharacter(std::string& modules);
    // Reads the characters between start and stop into `plain`.
    bool readCharacters(std::string& plain);

    bool fullAscii = true;
    bool readAsFullAscii = false;
};

}  // namespace vorlinde
