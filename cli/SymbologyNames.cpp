#include "cli/SymbologyNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/BarcodeData.h"

namespace vorlinde {
namespace {

struct SymbologyName {
    std::string_view option;
    std::string_view display;
    std::int32_t flag;
};

constexpr std::array<SymbologyName, 8> kNames{{
    {"code128", "CODE 128", CODE128},
    {"ean8", "EAN 8", EAN8},
    {"ean13", "EAN 13", EAN13},
    {"upca", "UPCA", UPCA},
    {"upce", "UPCE", UPCE},
    {"code39", "Code 3 of 9", CODE39},
    {"i25", "Interleaved 2 of 5", INTERLEAVED25},
    {"identcode", "IdentCode", IDENTCODE},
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
    for (const SymbologyName& entry : kNames) {
        if (entry.flag == symbology) {
            return std::string(entry.display);
        }
    }
    return "UNKNOWN";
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
