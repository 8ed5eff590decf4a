#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlinde {

// The names of the symbologies on the command line ("code128") and in the output ("CODE 128",
// the names the desktop application's results dialog shows).
class SymbologyNames {
  public:
    // The flag for one command-line name, or the set of all eight for "all"; empty when the
    // name is unknown. Names are compared without regard to case.
    static std::optional<std::int32_t> flagsForOption(std::string_view name);

    // The display name of one symbology flag; "UNKNOWN" for anything else.
    static std::string displayName(std::int32_t symbology);

    // Every command-line name, in flag order, then "all".
    static std::vector<std::string> optionNames();
};

}  // namespace vorlinde
