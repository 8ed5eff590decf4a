#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/Symbology.h"

namespace vorlinde {

// The one list of the symbologies the engine reads. Names, the setup dialog's boxes, the
// command-line list, the reader's parser cascade and the extra passes' checks are all
// taken from it.
class SymbologyTable {
  public:
    static constexpr std::size_t SIZE = 8;

    // Every symbology in flag order, the order in which people see them listed (the setup
    // dialog's boxes, the command-line reader's help).
    static std::span<const Symbology, SIZE> all();

    // Every symbology in the order the reader offers a candidate to their parsers.
    static const std::array<const Symbology*, SIZE>& cascade();

    // The symbology of one flag; nullptr for anything else (no flag, or several).
    static const Symbology* find(std::int32_t flag);

    // The symbology of a command-line name ("code128", lower case); nullptr when no
    // symbology has that name.
    static const Symbology* findOption(std::string_view optionName);
};

}  // namespace vorlinde
