#include "cli/ResultFormatter.h"

#include "cli/JsonText.h"
#include "cli/SymbologyNames.h"

namespace vorlinde {

std::string ResultFormatter::format(const std::string& file, const BarcodeData& barcode) const {
    const std::string name = SymbologyNames::displayName(barcode.getSymbology());
    switch (form) {
        case OutputForm::Raw:
            return barcode.getText() + "\n";
        case OutputForm::Json:
            return "{\"file\":" + JsonText::quoted(file, JsonText::Bytes::Utf8OrLatin1) +
                   ",\"symbology\":" + JsonText::quoted(name, JsonText::Bytes::Latin1) +
                   ",\"text\":" + JsonText::quoted(barcode.getText(), JsonText::Bytes::Latin1) +
                   ",\"x\":" + std::to_string(barcode.getX()) +
                   ",\"y\":" + std::to_string(barcode.getY()) + "}\n";
        case OutputForm::Named:
            break;
    }
    return name + ":" + barcode.getText() + "\n";
}

}  // namespace vorlinde
