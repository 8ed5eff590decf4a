#include "app/logic/BarcodeReport.h"

#include <utility>

#include "core/SymbologyDisplayNames.h"

namespace vorlinde {

BarcodeReport::BarcodeReport(const BarcodeDataArray& results) : resultCount(results.size()) {
    for (const BarcodeData& result : results) {
        content += result.getText();
        if (resultCount > 1) {
            content += LINE_BREAK;
        }
        symbologyList += symbologyName(result.getSymbology());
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

std::string BarcodeReport::symbologyName(std::int32_t symbology) {
    return std::string(SymbologyDisplayNames::nameOf(symbology));
}

}  // namespace vorlinde
