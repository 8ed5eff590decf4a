// Every parser on an arbitrary width sequence. Widths come one per byte: most bytes give
// ordinary widths in quarter pixels, the top few give zero and huge widths, which a
// measuring stage with a bug could hand over.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "core/Barcode1DReader.h"
#include "symbologies/Code128Parser.h"
#include "symbologies/Code25InterleavedParser.h"
#include "symbologies/Code39Parser.h"
#include "symbologies/CodeEAN13Parser.h"
#include "symbologies/CodeEAN8Parser.h"
#include "symbologies/CodeUPCAParser.h"
#include "symbologies/CodeUPCEParser.h"
#include "symbologies/IdentcodeParser.h"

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
    std::vector<std::unique_ptr<BarcodeParser>> parsers;
    parsers.push_back(std::make_unique<Code128Parser>());
    parsers.push_back(std::make_unique<CodeEAN13Parser>());
    parsers.push_back(std::make_unique<CodeEAN8Parser>());
    parsers.push_back(std::make_unique<CodeUPCAParser>());
    parsers.push_back(std::make_unique<CodeUPCEParser>());
    parsers.push_back(std::make_unique<Code39Parser>());
    parsers.push_back(std::make_unique<Code25InterleavedParser>());
    parsers.push_back(std::make_unique<IdentcodeParser>());
    for (auto& parser : parsers) {
        // The same parser object twice: a second parse must not depend on the first.
        const auto first = Barcode1DReader::parseBarcode(*parser, widths);
        const auto second = Barcode1DReader::parseBarcode(*parser, widths);
        if (first != second) {
            __builtin_trap();
        }
    }
    return 0;
}
