#include "core/WidthReadings.h"

#include <functional>
#include <string_view>

namespace vorlinde {

std::uint64_t WidthReadings::hash(const VectorDouble& widths) {
    // The widths' own bits: equal bits are equal widths, and the parsers read equal widths
    // alike.
    return std::hash<std::string_view>{}(std::string_view(
        reinterpret_cast<const char*>(widths.data()), widths.size() * sizeof(double)));
}

const std::optional<BarcodeData>* WidthReadings::find(const VectorDouble& widths) const {
    if (!read.empty()) {
        if (auto known = read.find(widths); known != read.end()) {
            return &known->second;
        }
    }
    return unread.contains(hash(widths)) ? &nothing : nullptr;
}

void WidthReadings::store(const VectorDouble& widths, std::optional<BarcodeData> reading) {
    if (reading) {
        read.emplace(widths, std::move(reading));
    } else {
        unread.insert(hash(widths));
    }
}

}  // namespace vorlinde
