#pragma once

#include <QImage>
#include <cstdint>

#include "core/BarcodeData.h"

namespace vorlinde {

// Runs the recognition engine over a loaded picture.
class EngineScanner {
  public:
    static BarcodeDataArray scan(QImage image, std::int32_t symbologies);
};

}  // namespace vorlinde
