// The engine's scan against ZXing-C++ on the same screen-sized pictures.
//
//   vorlinde_bench [benchmark options]      runs the benchmarks
//   vorlinde_bench --write-pictures DIR     saves the pictures as PNG files and exits
#include <benchmark/benchmark.h>

#include <QDir>
#define ZX_USE_UTF8 1  // text() gives UTF-8
#include <ZXing/ReadBarcode.h>
#include <cstring>
#include <iostream>

#include "bench/BenchPictures.h"
#include "bench/BenchmarkProgram.h"
#include "bench/FreshPictureScan.h"
#include "core/Barcode1DReader.h"
#include "image/Image.h"
#include "qtbridge/BitmapConverter.h"

namespace vorlinde {
namespace {

using Kind = BenchPictures::Kind;
constexpr std::array<Kind, 3> kKinds = {Kind::TextWithSymbol, Kind::Text, Kind::Grid};

// What a reader is expected to find in a picture: the symbol's text, or nothing.
std::string expectedText(Kind kind) {
    return kind == Kind::TextWithSymbol ? BenchPictures::kSymbolText : "";
}

// `scan` as the reader runs it; with extraPasses false, the two ordinary passes only (the
// extra passes run only on pictures where those find nothing).
void scanWithVorlinde(benchmark::State& state, Kind kind, QSize size, bool extraPasses) {
    const std::unique_ptr<Bitmap> bitmap =
        BitmapConverter::toBitmap(BenchPictures::picture(kind, size));
    const BarcodeDataArray results = FreshPictureScan::run(state, *bitmap, extraPasses);
    const std::string found = results.empty() ? "" : results.front().getText();
    if (found != expectedText(kind)) {
        state.SkipWithError(("read '" + found + "'").c_str());
    }
}

// ZXing restricted to the symbologies Vorlinde reads, with its thorough defaults (try
// harder, try rotated) and without the downscaled pass, as `ZXingReader -noscale`.
void scanWithZXing(benchmark::State& state, Kind kind, QSize size) {
    std::unique_ptr<Bitmap> bitmap = BitmapConverter::toBitmap(BenchPictures::picture(kind, size));
    // The bitmap may read the decoded picture's rows in place, padded to its stride.
    const int rowStride = bitmap->getHeight() > 1
                              ? static_cast<int>(bitmap->scanLine(1) - bitmap->scanLine(0))
                              : bitmap->getWidth() * 3;
    const ZXing::ImageView view(bitmap->scanLine(0), bitmap->getWidth(), bitmap->getHeight(),
                                ZXing::ImageFormat::BGR, rowStride);
    const auto hints = ZXing::DecodeHints()
                           .setFormats(ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::EAN8 |
                                       ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::UPCA |
                                       ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code39 |
                                       ZXing::BarcodeFormat::ITF)
                           .setTryDownscale(false);
    std::string found;
    for (auto _ : state) {
        ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        found = results.empty() ? "" : results.front().text();
        benchmark::DoNotOptimize(results);
    }
    if (found != expectedText(kind)) {
        state.SkipWithError(("read '" + found + "'").c_str());
    }
}

std::string label(Kind kind, QSize size) {
    return BenchPictures::name(kind) + "/" + std::to_string(size.width()) + "x" +
           std::to_string(size.height());
}

void registerBenchmarks() {
    for (Kind kind : kKinds) {
        for (QSize size : BenchPictures::sizes()) {
            benchmark::RegisterBenchmark(("vorlinde/" + label(kind, size)).c_str(),
                                         scanWithVorlinde, kind, size, true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("vorlinde-two-passes/" + label(kind, size)).c_str(),
                                         scanWithVorlinde, kind, size, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("zxing/" + label(kind, size)).c_str(), scanWithZXing,
                                         kind, size)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

int writePictures(const QString& folder) {
    QDir().mkpath(folder);
    for (Kind kind : kKinds) {
        for (QSize size : BenchPictures::sizes()) {
            QString name = QString::fromStdString(label(kind, size)).replace('/', '-') + ".png";
            if (!BenchPictures::picture(kind, size).save(QDir(folder).filePath(name))) {
                std::cerr << "cannot write " << name.toStdString() << '\n';
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace
}  // namespace vorlinde

int main(int argc, char** argv) {
    vorlinde::BenchmarkProgram program(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write-pictures") == 0) {
        return vorlinde::writePictures(QString::fromLocal8Bit(argv[2]));
    }
    return program.run(argc, argv, vorlinde::registerBenchmarks);
}
