#include "cli/EngineScanner.h"

#include "cli/BitmapConverter.h"
#include "core/Barcode1DReader.h"
#include "image/Image.h"

namespace vorlinde {

BarcodeDataArray EngineScanner::scan(QImage image, std::int32_t symbologies) {
    const Image picture(BitmapConverter::toBitmap(std::move(image)));
    Barcode1DReader reader;
    reader.setSymbologies(symbologies);
    return reader.scan(picture);
}

}  // namespace vorlinde
