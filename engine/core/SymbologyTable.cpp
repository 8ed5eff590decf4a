#include "core/SymbologyTable.h"

#include <algorithm>

#include "core/BarcodeData.h"
#include "symbologies/Code128Parser.h"
#include "symbologies/Code25InterleavedParser.h"
#include "symbologies/Code39Parser.h"
#include "symbologies/CodeEAN13Parser.h"
#include "symbologies/CodeEAN8Parser.h"
#include "symbologies/CodeUPCAParser.h"
#include "symbologies/CodeUPCEParser.h"
#include "symbologies/IdentcodeParser.h"

namespace vorlinde {
namespace {

template <typename Parser>
std::unique_ptr<BarcodeParser> makeParser() {
    return std::make_unique<Parser>();
}

// Element counts: Code 128 has characters of six elements and a stop of seven; Code 39
// characters of nine elements and a gap, with no gap after the last; Interleaved 2 of 5 and
// Identcode a start of four elements, pairs of digits in ten and a stop of three.
// Identcode comes before Interleaved 2 of 5 in the cascade: it takes only the Interleaved
// 2 of 5 symbols with its own check digit, and leaves every other one to that parser.
constexpr std::array<Symbology, SymbologyTable::SIZE> TABLE{{
    {CODE128, "CODE 128", "Code 128", "code128", 0, 19, 6, 0, makeParser<Code128Parser>},
    {EAN8, "EAN 8", "EAN 8", "ean8", 1, 43, 0, 0, makeParser<CodeEAN8Parser>},
    {EAN13, "EAN 13", "EAN 13", "ean13", 2, 59, 0, 0, makeParser<CodeEAN13Parser>},
    {UPCA, "UPCA", "UPCA", "upca", 5, 59, 0, 0, makeParser<CodeUPCAParser>},
    {UPCE, "UPCE", "UPCE", "upce", 4, 33, 0, 0, makeParser<CodeUPCEParser>},
    {CODE39, "Code 3 of 9", "Code 3 of 9", "code39", 3, 9, 10, 0, makeParser<Code39Parser>},
    {INTERLEAVED25, "Interleaved 2 of 5", "Interleaved 2 of 5", "i25", 7, 17, 10, 6,
     makeParser<Code25InterleavedParser>},
    {IDENTCODE, "IdentCode", "IDENTCODE", "identcode", 6, 17, 10, 6, makeParser<IdentcodeParser>},
}};

constexpr bool flagsAreTheSetOfAll() {
    std::int32_t set = 0;
    for (std::size_t i = 0; i < TABLE.size(); ++i) {
        const std::int32_t flag = TABLE[i].flag;
        const bool singleBit = flag > 0 && (flag & (flag - 1)) == 0;
        const bool inFlagOrder = i == 0 || TABLE[i - 1].flag < flag;
        if (!singleBit || !inFlagOrder) {
            return false;
        }
        set |= flag;
    }
    return set == ALL_SYMBOLOGIES;
}
static_assert(flagsAreTheSetOfAll(), "one row per flag, in flag order, covering every flag");

constexpr std::array<const Symbology*, SymbologyTable::SIZE> cascadeOrder() {
    std::array<const Symbology*, SymbologyTable::SIZE> order{};
    for (const Symbology& symbology : TABLE) {
        order.at(symbology.cascadePlace) = &symbology;
    }
    return order;
}

constexpr std::array<const Symbology*, SymbologyTable::SIZE> CASCADE = cascadeOrder();
static_assert(std::ranges::none_of(CASCADE, [](const Symbology* s) { return s == nullptr; }),
              "every cascade place is taken once");

}  // namespace

std::span<const Symbology, SymbologyTable::SIZE> SymbologyTable::all() {
    return TABLE;
}

const std::array<const Symbology*, SymbologyTable::SIZE>& SymbologyTable::cascade() {
    return CASCADE;
}

const Symbology* SymbologyTable::find(std::int32_t flag) {
    const auto found = std::ranges::find(TABLE, flag, &Symbology::flag);
    return found == TABLE.end() ? nullptr : &*found;
}

const Symbology* SymbologyTable::findOption(std::string_view optionName) {
    const auto found = std::ranges::find(TABLE, optionName, &Symbology::optionName);
    return found == TABLE.end() ? nullptr : &*found;
}

}  // namespace vorlinde
