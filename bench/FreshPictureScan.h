#pragma once

#include <benchmark/benchmark.h>

#include "core/BarcodeData.h"
#include "image/Bitmap.h"

namespace vorlinde {

// The benchmarks' scan loop. Every scan gets a fresh picture, as every read of the
// application does: a picture keeps what it learns of its colours (grey-level counts,
// whether it is grey), which a reused one would carry from scan to scan. Making the copy is
// not timed.
class FreshPictureScan {
  public:
    // Scans copies of `bitmap` for every symbology while the benchmark state asks for more,
    // with or without the extra reading passes; the last scan's results.
    static BarcodeDataArray run(benchmark::State& state, const Bitmap& bitmap, bool extraPasses);
};

}  // namespace vorlinde
