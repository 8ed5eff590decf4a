// Every parser on an arbitrary width sequence. Widths come one per byte: most bytes give
// ordinary widths in quarter pixels, the top few give zero and huge widths, which a
// measuring stage with a bug could hand over.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "core/Barcode1DReader.h"
#include "core/SymbologyTable.h"
#include "symbologies/BarcodeParser.h"

namespace {

double widthOf(std::uint8_t byte) {
    constexpr std::array<double, 8> special{0.0, 1e-9, 0.5, 1e3, 1e6, 1e9, 1e15, 1e300};
    if (byte >= 248) {
        return special[byte - 248];
    }
    return byte / 4.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlinde;
    FuzzInput input(data, size);
    VectorDouble widths;
    while (!input.empty()) {
        widths.push_back(widthOf(input.byte()));
    }
    for (const Symbology& symbology : SymbologyTable::all()) {
        const std::unique_ptr<BarcodeParser> parser = symbology.createParser();
        // The same parser object twice: a second parse must not depend on the first.
        const auto first = Barcode1DReader::parseBarcode(*parser, widths);
        const auto second = Barcode1DReader::parseBarcode(*parser, widths);
        if (first != second) {
            __builtin_trap();
        }
    }
    return 0;
}
