// vorlinde-read's loading path on arbitrary bytes: the picture file is decoded under the
// reader's pixel limit into the engine's bitmap, by the reader's own PNG and JPEG decoders
// or, for every other format, through Qt's image plugins in the reader's Qt module.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cli/ImageLoader.h"

namespace {

// Small enough that a crafted header cannot make one run take long, large enough for every
// seed picture.
constexpr std::int64_t PIXEL_LIMIT = 4'000'000;

// Where the pixels' sum goes, so that reading them is not optimised away.
volatile unsigned pixelSum = 0;

const std::string& picturePath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder ? folder : "/tmp") + "/vorlinde-image-fuzz-" +
               std::to_string(::getpid());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(picturePath().c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }
    // One loader for the whole run, so that the module is loaded once.
    static const vorlinde::ImageLoader loader(PIXEL_LIMIT, {VORLINDE_QT_FORMATS_DIR});
    const vorlinde::ImageLoader::Result result = loader.load(picturePath());
    if (!result.bitmap) {
        if (result.error.empty()) {
            __builtin_trap();  // a failure must say why
        }
        return 0;
    }
    const vorlinde::Bitmap& bitmap = *result.bitmap;
    if (std::int64_t{bitmap.getWidth()} * bitmap.getHeight() > PIXEL_LIMIT) {
        __builtin_trap();
    }
    // Every pixel must be readable memory of the decoded picture.
    unsigned sum = 0;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        const std::uint8_t* row = bitmap.scanLine(y);
        for (int x = 0; x < 3 * bitmap.getWidth(); ++x) {
            sum += row[x];
        }
    }
    pixelSum = sum;
    return 0;
}
