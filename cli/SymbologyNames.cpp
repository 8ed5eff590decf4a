/*
 * Maps symbology command-line names to flags and flags to display names, both through
 * SymbologyTable, with "all" handled here rather than in the table.
 */
#include "cli/SymbologyNames.h"

#include <algorithm>
#include <cctype>

#include "core/BarcodeData.h"
#include "core/SymbologyTable.h"

namespace vorlinde {
namespace {

constexpr std::string_view ALL_OPTION = "all";

std::string lowerCase(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char so that bytes above 127 reach tolower as valid values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char letter) {
        return static_cast<char>(std::tolower(letter));
    });
    return lower;
}

}  // namespace

std::optional<std::int32_t> SymbologyNames::flagsForOption(std::string_view name) {
    const std::string lower = lowerCase(name);
    // "all" is tested before the table, so "ALL" or "All" also yields every flag.
    if (lower == ALL_OPTION) {
        return ALL_SYMBOLOGIES;
    }
    if (const Symbology* symbology = SymbologyTable::findOption(lower)) {
        return symbology->flag;
    }
    return std::nullopt;
}

std::string SymbologyNames::displayName(std::int32_t symbology) {
    const Symbology* entry = SymbologyTable::find(symbology);
    return entry ? std::string(entry->displayName) : "UNKNOWN";
}

std::vector<std::string> SymbologyNames::optionNames() {
    std::vector<std::string> names;
    for (const Symbology& symbology : SymbologyTable::all()) {
        names.emplace_back(symbology.optionName);
    }
    // Always the last name, after the table's names.
    names.emplace_back(ALL_OPTION);
    return names;
}

}  // namespace vorlinde
