/*
 * The loop that times a full scan of each fresh picture.
 */
#include "bench/FreshPictureScan.h"

#include "core/Barcode1DReader.h"
#include "image/Image.h"

namespace vorlinde {

BarcodeDataArray FreshPictureScan::run(benchmark::State& state, const Bitmap& bitmap,
                                       bool extraPasses) {
    BarcodeDataArray results;
    for (auto _ : state) {
        state.PauseTiming();
        // Timing is paused only while the copy is made. Building the reader, setting it up and
        // scanning are all timed.
        const Image image(bitmap.getCopy());
        state.ResumeTiming();
        Barcode1DReader reader;
        reader.setSymbologies(ALL_SYMBOLOGIES);
        reader.setExtraPasses(extraPasses);
        // Each pass overwrites the results, so the last scan's results are returned; they are
        // empty if the state runs no iteration.
        results = reader.scan(image);
        benchmark::DoNotOptimize(results);
    }
    return results;
}

}  // namespace vorlinde
