#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/BarcodeData.h"

namespace vorlinde {

// What the results dialog shows and hands on after a read: the report for its memo and
// the content (`BarcodeText`) for the clipboard and the keystrokes.
class BarcodeReport {
  public:
    static constexpr std::string_view LINE_BREAK = "\r\n";

    // Each result's data, exactly as the symbol holds them (not the engine's escaped text).
    explicit BarcodeReport(const BarcodeDataArray& results);

    std::size_t count() const { return resultCount; }

    // One result: its data. Several: each followed by a line break (CR LF). One byte per
    // character, those above 127 from ISO/IEC 8859-1.
    const std::string& barcodeText() const { return content; }

    // For the eye, in UTF-8: the count and " barcode(s) has been read.", "Content : " and
    // the content with its control characters shown as pictures (ControlPictures), and
    // "Symbologies : " with each result's symbology name followed by a blank; one line
    // break between the three parts.
    std::string reportText() const;

    // The display name of a symbology flag ("CODE 128", "EAN 13" ...); empty for others.
    static std::string symbologyName(std::int32_t symbology);

  private:
    std::size_t resultCount;
    std::string content;
    std::string shownContent;
    std::string symbologyList;
};

}  // namespace vorlinde
