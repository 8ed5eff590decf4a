#include "cli/EngineScanner.h"

#include "core/Barcode1DReader.h"
#include "image/Image.h"
#include "qtbridge/BitmapConverter.h"

namespace vorlinde {

BarcodeDataArray EngineScanner::scan(QImage image, std::int32_t symbologies, bool extraPasses,
                                     bool code39FullAscii) {
    const Image picture(BitmapConverter::toBitmap(std::move(image)));
    Barcode1DReader reader;
    reader.setSymbologies(symbologies);
    reader.setExtraPasses(extraPasses);
    reader.setCode39FullAscii(code39FullAscii);
    return reader.scan(picture);
}

}  // namespace vorlinde
