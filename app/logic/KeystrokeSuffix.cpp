/*
 * Maps the stored suffix choice to its characters and joins several barcodes into one text to
 * type.
 */
#include "app/logic/KeystrokeSuffix.h"

namespace vorlinde {
namespace {

// Enter stands for a single LF here, unlike the CR LF that BarcodeReport puts between copied rows.
constexpr std::string_view LINE_BREAK = "\n";

}  // namespace

KeystrokeSuffix::Choice KeystrokeSuffix::choiceOf(std::int32_t stored) {
    switch (stored) {
        case static_cast<std::int32_t>(Choice::Enter):
            return Choice::Enter;
        case static_cast<std::int32_t>(Choice::Tab):
            return Choice::Tab;
        default:
            return Choice::Nothing;
    }
}

std::string_view KeystrokeSuffix::text(Choice choice) {
    switch (choice) {
        case Choice::Enter:
            return LINE_BREAK;
        case Choice::Tab:
            return "\t";
        case Choice::Nothing:
            break;
    }
    return {};
}

std::string KeystrokeSuffix::typedText(Choice choice, const std::vector<std::string>& barcodes) {
    std::string typed;
    for (std::size_t i = 0; i < barcodes.size(); ++i) {
        // A line break goes between barcodes only when there is no suffix. With Nothing, {"A",
        // "B"} gives "A\nB"; with Tab it gives "A\tB\t", every barcode followed by its suffix.
        if (i > 0 && choice == Choice::Nothing) {
            typed += LINE_BREAK;
        }
        typed += barcodes[i];
        typed += text(choice);
    }
    return typed;
}

}  // namespace vorlinde
