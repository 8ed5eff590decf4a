#pragma once

#include <QImage>
#include <cstdint>

#include "core/BarcodeData.h"

namespace vorlinde {

// Runs the recognition engine over a loaded picture.
class EngineScanner {
  public:
    // `extraPasses` false reads with the reader's two ordinary passes only (--strict).
    static BarcodeDataArray scan(QImage image, std::int32_t symbologies, bool extraPasses = true);
};

}  // namespace vorlinde
