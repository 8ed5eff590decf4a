#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vorlinde {

class BarcodeParser;

// What the program knows of one symbology: its flag, its names for people and for the
// command line, where the reader offers it a candidate, and how to make its parser.
// SymbologyTable holds the eight; nothing else lists them.
struct Symbology {
    // Its flag (BarcodeData.h). Sets of symbologies, the stored symbology setting among them,
    // are the bitwise or of flags, so the flag is also its bit in that setting.
    std::int32_t flag;
    // The name people read with a result: the results dialog and the command-line reader.
    std::string_view displayName;
    // The caption of its check box in the setup dialog, as the dialog has always shown it.
    std::string_view checkBoxCaption;
    // Its name in the command-line reader's symbology list; compared without regard to case.
    std::string_view optionName;
    // Its place in the reader's cascade: a candidate goes to the enabled parsers in rising
    // place and the first that decodes it wins, so a symbol that several parsers can read
    // is reported by the earliest (a UPC-A symbol reads as EAN-13 while EAN-13 is enabled).
    std::size_t cascadePlace;
    // The number of bars and spaces of a whole symbol: `minElements`, then more in steps of
    // `elementStep` characters' worth; a step of 0 means exactly `minElements`.
    std::size_t minElements;
    std::size_t elementStep;
    // Texts shorter than this are too easily read from stray bars (no check character, short
    // start and stop patterns) to be trusted from a guessing pass; 0 when any text is sound.
    std::size_t minGuessedTextLength;
    // A new parser for the symbology.
    std::unique_ptr<BarcodeParser> (*createParser)();

    // Whether a whole symbol can have exactly `elements` bars and spaces. The parsers read
    // from the start of a sequence and need not reach its end, so only a whole symbol
    // shows that a reading took all of a sequence.
    constexpr bool fitsElementCount(std::size_t elements) const {
        if (elements < minElements) {
            return false;
        }
        return elementStep == 0 ? elements == minElements
                                : (elements - minElements) % elementStep == 0;
    }
};

}  // namespace vorlinde
