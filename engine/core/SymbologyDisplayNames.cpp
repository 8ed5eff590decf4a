#include "core/SymbologyDisplayNames.h"

#include <array>

#include "core/BarcodeData.h"

namespace vorlinde {
namespace {

struct SymbologyEntry {
    std::int32_t flag;
    std::string_view name;
};

constexpr std::array<SymbologyEntry, 8> NAMES{{
    {CODE128, "CODE 128"},
    {EAN8, "EAN 8"},
    {EAN13, "EAN 13"},
    {UPCA, "UPCA"},
    {UPCE, "UPCE"},
    {CODE39, "Code 3 of 9"},
    {INTERLEAVED25, "Interleaved 2 of 5"},
    {IDENTCODE, "IdentCode"},
}};

}  // namespace

std::string_view SymbologyDisplayNames::nameOf(std::int32_t symbology) {
    for (const SymbologyEntry& entry : NAMES) {
        if (entry.flag == symbology) {
            return entry.name;
        }
    }
    return {};
}

}  // namespace vorlinde
