#include "cli/SymbologyNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/BarcodeData.h"
#include "core/SymbologyDisplayNames.h"

namespace vorlinde {
namespace {

struct SymbologyName {
    std::string_view option;
    std::int32_t flag;
};

constexpr std::array<SymbologyName, 8> kNames{{
    {"code128", CODE128},
    {"ean8", EAN8},
    {"ean13", EAN13},
    {"upca", UPCA},
    {"upce", UPCE},
    {"code39", CODE39},
    {"i25", INTERLEAVED25},
    {"identcode", IDENTCODE},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char left, unsigned char right) {
        return std::tolower(left) == std::tolower(right);
    });
}

}  // namespace

std::optional<std::int32_t> SymbologyNames::flagsForOption(std::string_view name) {
    if (equalsIgnoringCase(name, "all")) {
        return ALL_SYMBOLOGIES;
    }
    for (const SymbologyName& entry : kNames) {
        if (equalsIgnoringCase(name, entry.option)) {
            return entry.flag;
        }
    }
    return std::nullopt;
}

std::string SymbologyNames::displayName(std::int32_t symbology) {
    const std::string_view name = SymbologyDisplayNames::nameOf(symbology);
    return name.empty() ? "UNKNOWN" : std::string(name);
}

std::vector<std::string> SymbologyNames::optionNames() {
    std::vector<std::string> names;
    for (const SymbologyName& entry : kNames) {
        names.emplace_back(entry.option);
    }
    names.emplace_back("all");
    return names;
}

}  // namespace vorlinde
