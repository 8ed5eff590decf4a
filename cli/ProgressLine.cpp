#include "cli/ProgressLine.h"

namespace vorlinde {

void ProgressLine::show(std::size_t done, std::size_t total, const std::string& file) {
    if (!enabled) {
        return;
    }
    std::string line = "[" + std::to_string(done) + "/" + std::to_string(total) + "] " + file;
    if (line.size() > MAX_WIDTH) {
        line.resize(MAX_WIDTH);
    }
    // Carriage return, the line, then erase whatever a longer earlier line left behind.
    terminal << '\r' << line << "\x1b[K" << std::flush;
    shown = true;
}

void ProgressLine::clear() {
    if (!shown) {
        return;
    }
    terminal << "\r\x1b[K" << std::flush;
    shown = false;
}

}  // namespace vorlinde
