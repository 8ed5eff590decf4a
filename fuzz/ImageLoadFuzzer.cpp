// vorlinde-read's loading path on arbitrary bytes: the picture file is decoded through Qt's
// image plugins under the reader's pixel limit and turned into the engine's bitmap.
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cli/ImageLoader.h"
#include "qtbridge/BitmapConverter.h"

namespace {

// Small enough that a crafted header cannot make one run take long, large enough for every
// seed picture.
constexpr std::int64_t PIXEL_LIMIT = 4'000'000;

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
    {
        QFile file(QString::fromStdString(picturePath()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size)) {
            std::abort();
        }
    }
    const vorlinde::ImageLoader loader(PIXEL_LIMIT);
    vorlinde::ImageLoader::Result result = loader.load(picturePath());
    if (result.image.isNull()) {
        if (result.error.empty()) {
            __builtin_trap();  // a failure must say why
        }
        return 0;
    }
    if (std::int64_t{result.image.width()} * result.image.height() > PIXEL_LIMIT) {
        __builtin_trap();
    }
    const auto bitmap = vorlinde::BitmapConverter::toBitmap(std::move(result.image));
    if (!bitmap) {
        __builtin_trap();
    }
    return 0;
}
