// What the extra reading passes cost where they cost most: screen-sized pictures without a
// barcode, on which the reader runs its two ordinary passes and then every extra pass.
// Each picture is scanned with the extra passes off (`strict`) and on (`extra`); the table
// at the end gives extra / strict, which should stay at 4 or below.
//
//   vorlinde_extrapass_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>

#include "bench/BenchPictures.h"
#include "bench/BenchmarkProgram.h"
#include "bench/FreshPictureScan.h"
#include "core/Barcode1DReader.h"
#include "image/Image.h"
#include "qtbridge/BitmapConverter.h"

namespace vorlinde {
namespace {

using Kind = BenchPictures::Kind;
const QSize kScreen(1920, 1080);

void scan(benchmark::State& state, Kind kind, bool extraPasses) {
    const std::unique_ptr<Bitmap> bitmap =
        BitmapConverter::toBitmap(BenchPictures::picture(kind, kScreen));
    if (!FreshPictureScan::run(state, *bitmap, extraPasses).empty()) {
        state.SkipWithError("read a barcode where there is none");
    }
}

// Prints the usual table, then extra / strict for each picture.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout << "\nextra / strict (CPU time), target at most 4:\n";
        for (const auto& [name, time] : times) {
            if (name.rfind("strict/", 0) != 0) {
                continue;
            }
            const std::string picture = name.substr(7);
            const auto extra = times.find("extra/" + picture);
            if (extra != times.end() && time > 0) {
                std::cout << "  " << std::left << std::setw(24) << picture << std::fixed
                          << std::setprecision(2) << extra->second / time << '\n';
            }
        }
    }

  private:
    std::map<std::string, double> times;
};

void registerBenchmarks() {
    for (Kind kind : {Kind::Text, Kind::Grid}) {
        const std::string picture = BenchPictures::name(kind) + "/" +
                                    std::to_string(kScreen.width()) + "x" +
                                    std::to_string(kScreen.height());
        benchmark::RegisterBenchmark(("strict/" + picture).c_str(), scan, kind, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("extra/" + picture).c_str(), scan, kind, true)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace vorlinde

int main(int argc, char** argv) {
    vorlinde::BenchmarkProgram program(argc, argv);
    vorlinde::RatioReporter reporter;
    return program.run(argc, argv, vorlinde::registerBenchmarks, &reporter);
}
