/*
 * Builds one result line per barcode in the chosen output form, converting the symbol's Latin-1
 * bytes to UTF-8 for the plain and raw forms.
 */
#include "cli/ResultFormatter.h"

#include "cli/JsonText.h"
#include "cli/SymbologyNames.h"

namespace vorlinde {

std::string ResultFormatter::format(const std::string& file, const BarcodeData& barcode) const {
    const std::string name = SymbologyNames::displayName(barcode.getSymbology());
    switch (form) {
        case OutputForm::Raw:
            return printable(barcode.getData()) + "\n";
        case OutputForm::Json:
            // The file name may already be UTF-8, so it alone is quoted with Utf8OrLatin1; the
            // engine's strings are quoted as Latin-1.
            return "{\"file\":" + JsonText::quoted(file, JsonText::Bytes::Utf8OrLatin1) +
                   ",\"symbology\":" + JsonText::quoted(name, JsonText::Bytes::Latin1) +
                   ",\"text\":" + JsonText::quoted(barcode.getData(), JsonText::Bytes::Latin1) +
                   ",\"escapedText\":" +
                   JsonText::quoted(barcode.getText(), JsonText::Bytes::Latin1) +
                   ",\"symbologyIdentifier\":" +
                   JsonText::quoted(barcode.getSymbologyIdentifier(), JsonText::Bytes::Latin1) +
                   ",\"gs1\":" + (barcode.isGs1() ? "true" : "false") +
                   ",\"x\":" + std::to_string(barcode.getX()) +
                   ",\"y\":" + std::to_string(barcode.getY()) + "}\n";
        case OutputForm::Named:
            break;
    }
    // Named lines read NAME:data, for example CODE 128:ABC.
    return name + ":" + printable(barcode.getData()) + "\n";
}

std::string ResultFormatter::printable(const std::string& data) {
    // The symbols' bytes of 128 and above are ISO/IEC 8859-1 characters; terminals and
    // scripts expect UTF-8.
    std::string text;
    // The reservation covers the ASCII case; high bytes can double the length.
    text.reserve(data.size());
    for (const char byte : data) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            text += byte;
        } else {
            // Each high byte becomes two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
            // 0xA9.
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace vorlinde
