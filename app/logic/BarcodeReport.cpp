#include "app/logic/BarcodeReport.h"

#include <array>
#include <utility>

namespace vorlinde {
namespace {

struct SymbologyEntry {
    std::int32_t flag;
    const char* name;
};

constexpr std::array<SymbologyEntry, 8> SYMBOLOGY_NAMES{{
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

BarcodeReport::BarcodeReport(const BarcodeDataArray& results) : resultCount(results.size()) {
    for (const BarcodeData& result : results) {
        content += result.getText();
        if (resultCount > 1) {
            content += LINE_BREAK;
        }
        symbologyList += SymbologyName(result.getSymbology());
        symbologyList += ' ';
    }
}

std::string BarcodeReport::reportText() const {
    std::string text = std::to_string(resultCount);
    text += " barcode(s) has been read.";
    text += LINE_BREAK;
    text += "Content : ";
    text += content;
    text += LINE_BREAK;
    text += "Symbologies : ";
    text += symbologyList;
    return text;
}

std::string BarcodeReport::SymbologyName(std::int32_t symbology) {
    for (const SymbologyEntry& entry : SYMBOLOGY_NAMES) {
        if (entry.flag == symbology) {
            return entry.name;
        }
    }
    return {};
}

}  // namespace vorlinde
