/*
 * Builds the rows of a read once, in the engine's order, and answers every later request from
 * them. The headline counts the rows, and barcodeText, dataOf and dataListOf all pass through
 * dataListOf's filtering, so the copied text and the typed list agree on which rows appear and in
 * which order.
 */
#include "app/logic/BarcodeReport.h"

#include <algorithm>
#include <iterator>

#include "app/logic/ControlPictures.h"
#include "core/SymbologyDisplayNames.h"

namespace vorlinde {

BarcodeReport::BarcodeReport(const BarcodeDataArray& results) {
    rows_.reserve(results.size());
    for (const BarcodeData& result : results) {
        // Each row keeps the raw bytes for copying and typing, and a separate UTF-8 form with
        // pictures for display.
        rows_.push_back(Row{symbologyName(result.getSymbology()), result.getData(),
                            ControlPictures::visible(result.getData())});
    }
}

std::string BarcodeReport::headline() const {
    // Zero rows reads "0 barcodes read."; only exactly one row takes the singular.
    return std::to_string(count()) + (count() == 1 ? " barcode read." : " barcodes read.");
}

std::string BarcodeReport::barcodeText() const {
    return dataOf(allIndexes());
}

std::vector<std::string> BarcodeReport::dataListOf(const std::vector<std::size_t>& indexes) const {
    std::vector<std::size_t> ordered;
    // Out-of-range indexes are dropped before sorting and std::unique, so with three rows {2, 0,
    // 2, 7} becomes {0, 2}.
    std::copy_if(indexes.begin(), indexes.end(), std::back_inserter(ordered),
                 [this](std::size_t index) { return index < rows_.size(); });
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::vector<std::string> data;
    data.reserve(ordered.size());
    for (const std::size_t index : ordered) {
        data.push_back(rows_[index].data);
    }
    return data;
}

std::string BarcodeReport::dataOf(const std::vector<std::size_t>& indexes) const {
    const std::vector<std::string> data = dataListOf(indexes);
    // An empty selection skips the loop below and returns an empty string.
    if (data.size() == 1) {
        return data.front();
    }
    std::string text;
    for (const std::string& each : data) {
        text += each;
        text += LINE_BREAK;
    }
    return text;
}

std::vector<std::size_t> BarcodeReport::allIndexes() const {
    std::vector<std::size_t> indexes(rows_.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        indexes[i] = i;
    }
    return indexes;
}

std::string BarcodeReport::symbologyName(std::int32_t symbology) {
    return std::string(SymbologyDisplayNames::nameOf(symbology));
}

}  // namespace vorlinde
