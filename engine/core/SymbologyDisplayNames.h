#pragma once

#include <cstdint>
#include <string_view>

namespace vorlinde {

// The names people read for the symbologies: "CODE 128", "EAN 13", "Code 3 of 9", ... as
// the results dialog lists them and the command-line reader prints them.
class SymbologyDisplayNames {
  public:
    // The name of one symbology flag; empty for anything else (no flag, or several).
    static std::string_view nameOf(std::int32_t symbology);
};

}  // namespace vorlinde
