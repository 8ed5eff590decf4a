#pragma once

#include <cstdint>
#include <memory>

#include "core/BarcodeData.h"
#include "image/Bitmap.h"

namespace vorlinde {

// Runs the recognition engine over a loaded picture.
class EngineScanner {
  public:
    // `extraPasses` false reads with the reader's two ordinary passes only (--strict);
    // `code39FullAscii` false reads Code 39 plainly (--code39-plain).
    static BarcodeDataArray scan(std::unique_ptr<Bitmap> picture, std::int32_t symbologies,
                                 bool extraPasses = true, bool code39FullAscii = true);
};

}  // namespace vorlinde
