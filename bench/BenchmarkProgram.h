#pragma once

#include <QGuiApplication>
#include <functional>
#include <memory>

namespace benchmark {
class BenchmarkReporter;
}

namespace vorlinde {

// The common frame of the benchmark programs: the pictures' text needs fonts, fonts need a
// QGuiApplication (on the offscreen platform unless another is chosen, so no display is
// needed), and then Google Benchmark runs what the program registers.
class BenchmarkProgram {
  public:
    BenchmarkProgram(int& argc, char** argv);

    // Runs the benchmarks that `registerBenchmarks` registers, reported by `reporter` or
    // Google Benchmark's own console reporter; 1 on an unknown option.
    int run(int& argc, char** argv, const std::function<void()>& registerBenchmarks,
            benchmark::BenchmarkReporter* reporter = nullptr);

  private:
    std::unique_ptr<QGuiApplication> application;
};

}  // namespace vorlinde
