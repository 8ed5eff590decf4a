/*
 * Wraps the loaded bitmap in an engine image and runs a freshly configured one-dimensional reader
 * over it, with the caller's symbology set and pass choices.
 */
#include "cli/EngineScanner.h"

#include "core/Barcode1DReader.h"
#include "image/Image.h"

namespace vorlinde {

BarcodeDataArray EngineScanner::scan(std::unique_ptr<Bitmap> bitmap, std::int32_t symbologies,
                                     bool extraPasses, bool code39FullAscii) {
    const Image picture(std::move(bitmap));
    Barcode1DReader reader;
    reader.setSymbologies(symbologies);
    reader.setExtraPasses(extraPasses);
    reader.setCode39FullAscii(code39FullAscii);
    return reader.scan(picture);
}

}  // namespace vorlinde
