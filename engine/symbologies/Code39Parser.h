#pragma once

#include <cstdint>
#include <string>

#include "symbologies/BarcodeParser.h"

namespace vorlinde {

// Decodes Code 39 between its "*" start and stop characters, with the full-ASCII pairs
// that begin with "%", "/" or "+". No check character is verified.
class Code39Parser : public BarcodeParser {
  public:
    Code39Parser();

    std::int32_t getSymbology() const override;
    bool parse() override;

    bool parse39();

  private:
    // Reads one character and the gap after it; the row in the character table, or -1.
    std::int32_t readCharacter(std::string& modules);
    bool readFullAsciiPair(const std::string& first);
    bool onlyStopLeft() const;
};

}  // namespace vorlinde
