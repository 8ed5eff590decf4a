#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BarcodeData.h"

namespace vorlinde {

// What the results dialog shows and hands on after a read: one row per barcode, with its
// symbology beside its data, so that with several results each name stays with its text.
class BarcodeReport {
  public:
    static constexpr std::string_view LINE_BREAK = "\r\n";

    struct Row {
        std::string symbology;
        // The data exactly as the symbol holds them (not the engine's escaped text), one
        // byte per character, those above 127 from ISO/IEC 8859-1.
        std::string data;
        // For the eye, in UTF-8, with the control characters shown as pictures
        // (ControlPictures).
        std::string shownData;
    };

    explicit BarcodeReport(const BarcodeDataArray& results = {});

    std::size_t count() const { return rows_.size(); }
    const std::vector<Row>& rows() const { return rows_; }

    // "1 barcode read.", "3 barcodes read.".
    std::string headline() const;

    // The data of every row, as dataOf() joins them.
    std::string barcodeText() const;
    // The data of the rows at these indexes, in the order of the report whatever the order
    // given, each once; indexes past the end are left out. One row: its data alone. Several:
    // each followed by a line break (CR LF), so that pasted they keep to their lines.
    std::string dataOf(const std::vector<std::size_t>& indexes) const;
    // The data of those rows one by one, in the same order, for typing.
    std::vector<std::string> dataListOf(const std::vector<std::size_t>& indexes) const;
    // Every index of the report, in order.
    std::vector<std::size_t> allIndexes() const;

    // The display name of a symbology flag ("CODE 128", "EAN 13" ...); empty for others.
    static std::string symbologyName(std::int32_t symbology);

  private:
    std::vector<Row> rows_;
};

}  // namespace vorlinde
