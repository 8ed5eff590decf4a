#pragma once

#include <ostream>
#include <string>

namespace vorlinde {

// The "[3/40] name" line on a terminal's standard error while many files are read. Each
// update overwrites the previous one; clear() removes it before other output.
class ProgressLine {
  public:
    ProgressLine(std::ostream& stream, bool wantedHere) : terminal(stream), enabled(wantedHere) {}
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(std::size_t done, std::size_t total, const std::string& file);
    void clear();

    // Whether a run over `files` files with standard error on a terminal shows the line.
    static bool wanted(std::size_t files, bool stderrIsTerminal) {
        return stderrIsTerminal && files > QUIET_UP_TO;
    }

  private:
    static constexpr std::size_t QUIET_UP_TO = 3;
    static constexpr std::size_t MAX_WIDTH = 79;

    std::ostream& terminal;
    bool enabled;
    bool shown = false;
};

}  // namespace vorlinde
