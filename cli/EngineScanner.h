#pragma once

#include <QImage>
#include <cstdint>

#include "core/BarcodeData.h"

namespace vorlinde {

// Runs the recognition engine over a loaded picture.
class EngineScanner {
  public:
    // `extraPasses` false reads with the reader's two ordinary passes only (--strict);
    // `code39FullAscii` false reads Code 39 plainly (--code39-plain).
    static BarcodeDataArray scan(QImage image, std::int32_t symbologies, bool extraPasses = true,
                                 bool code39FullAscii = true);
};

}  // namespace vorlinde
