#include "app/logic/BarcodeReport.h"

#include <utility>

#include "app/logic/ControlPictures.h"
#include "core/SymbologyDisplayNames.h"

namespace vorlinde {

BarcodeReport::BarcodeReport(const BarcodeDataArray& results) : resultCount(results.size()) {
    for (const BarcodeData& result : results) {
        content += result.getData();
        shownContent += ControlPictures::visible(result.getData());
        if (resultCount > 1) {
            content += LINE_BREAK;
            shownContent += LINE_BREAK;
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
    text += shownContent;
    text += LINE_BREAK;
    text += "Symbologies : ";
    text += symbologyList;
    return text;
}

std::string BarcodeReport::symbologyName(std::int32_t symbology) {
    return std::string(SymbologyDisplayNames::nameOf(symbology));
}

}  // namespace vorlinde
