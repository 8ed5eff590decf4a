/*
 * Sets up the Qt application the benchmark pictures need, then hands control to Google Benchmark.
 */
#include "bench/BenchmarkProgram.h"

#include <benchmark/benchmark.h>

namespace vorlinde {

BenchmarkProgram::BenchmarkProgram(int& argc, char** argv) {
    // This must happen before the QGuiApplication is built, because the platform is chosen when it
    // is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    application = std::make_unique<QGuiApplication>(argc, argv);
}

int BenchmarkProgram::run(int& argc, char** argv, const std::function<void()>& registerBenchmarks,
                          benchmark::BenchmarkReporter* reporter) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows, so anything left is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Benchmarks are registered after Initialize.
    registerBenchmarks();
    if (reporter != nullptr) {
        benchmark::RunSpecifiedBenchmarks(reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace vorlinde
