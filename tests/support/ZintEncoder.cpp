/*
 * Runs the zint command-line program through a shell and shapes its output for the tests. Every
 * request goes through runZint, which single-quotes the data, merges stderr into the captured
 * output and throws with that output on a nonzero exit. moduleString asks for a --dump, takes the
 * first hex row and converts it to module digits through WidthSequence. picture has zint write a
 * BMP to a fresh temporary file and reads it back. It removes the file whether reading succeeds or
 * throws.
 */
#include "support/ZintEncoder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "support/BmpFile.h"
#include "support/WidthSequence.h"

namespace vorlinde::test {
namespace {

// Where the build found zint.
constexpr const char* ZINT_PROGRAM = VORLINDE_ZINT_PROGRAM;

// Test data holds quotes, spaces and shell characters (`$`, `|`, `~`): single quotes keep
// them all literal.
std::string shellQuoted(std::string_view text) {
    // Inside single quotes only the quote itself is special, so each ' becomes '\'' (close,
    // escaped quote, reopen). Example: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct CommandResult {
    bool succeeded = false;
    std::string output;
};

CommandResult run(const std::string& command) {
    // If popen fails the default result reports failure. Otherwise pclose runs as the deleter even
    // if reading throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return {};
    }
    CommandResult result;
    std::array<char, 256> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        result.output.append(buffer.data(), got);
    }
    // The pointer is released first so pclose runs only once. Only a normal exit with code 0
    // counts as success; a process killed by a signal fails.
    const int status = pclose(pipe.release());
    result.succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::string zintCommand(int type, std::string_view data, std::string_view options) {
    // Options go in unquoted so several can be passed at once. 2>&1 puts zint's messages into the
    // output that runZint's exception carries.
    return std::string(ZINT_PROGRAM) + " -b " + std::to_string(type) + " " + std::string(options) +
           " -d " + shellQuoted(data) + " 2>&1";
}

std::string runZint(int type, std::string_view data, std::string_view options) {
    const std::string command = zintCommand(type, data, options);
    CommandResult result = run(command);
    if (!result.succeeded) {
        throw std::runtime_error("zint failed: " + command + "\n" + result.output);
    }
    return result.output;
}

bool isHexRow(std::string_view line) {
    // A row line holds only uppercase hex digits and spaces; an empty line never counts.
    return !line.empty() && line.find_first_not_of("0123456789ABCDEF ") == std::string_view::npos;
}

// zint's --dump prints each row of a symbol as hexadecimal digits, four modules each
// (bar = 1; the last digit padded with light modules). Warnings share the output, so the
// first line of digits is the row.
std::string bitsOfFirstRow(std::string_view dump) {
    std::string_view row;
    for (std::size_t start = 0; start < dump.size() && row.empty();) {
        // The min covers a last line without a newline, where find returns npos.
        const std::size_t end = std::min(dump.find('\n', start), dump.size());
        if (isHexRow(dump.substr(start, end - start))) {
            row = dump.substr(start, end - start);
        }
        start = end + 1;
    }
    std::string bits;
    for (char c : row) {
        if (c == ' ') {
            continue;
        }
        // Each digit yields four bits, most significant first; 'B' (11) becomes "1011". Padding
        // zeros at the end are dropped later by modulesFromBits.
        const int value = c <= '9' ? c - '0' : c - 'A' + 10;
        for (int bit = 3; bit >= 0; --bit) {
            bits += ((value >> bit) & 1) != 0 ? '1' : '0';
        }
    }
    return bits;
}

}  // namespace

bool ZintEncoder::available() {
    // A successful --version run is taken as availability; its stderr is discarded.
    return run(std::string(ZINT_PROGRAM) + " --version 2>/dev/null").succeeded;
}

std::string ZintEncoder::moduleString(int type, std::string_view data, std::string_view options) {
    const std::string dumpOptions = std::string(options) + " --dump";
    const std::string modules =
        WidthSequence::modulesFromBits(bitsOfFirstRow(runZint(type, data, dumpOptions)));
    // Empty when the dump had no hex row or the row held no bar.
    if (modules.empty()) {
        throw std::runtime_error("zint gave no modules for " + std::string(data));
    }
    return modules;
}

void ZintEncoder::writePicture(int type, std::string_view data, const std::string& path,
                               std::string_view options) {
    runZint(type, data, std::string(options) + " -o " + shellQuoted(path));
}

Bitmap ZintEncoder::picture(int type, std::string_view data, std::string_view options) {
    // mkstemps replaces the six X's and keeps the 4-character ".bmp" suffix, so zint picks BMP
    // from the extension. The descriptor is closed because zint opens the file by path.
    char path[] = "/tmp/vorlinde-zint-XXXXXX.bmp";
    const int descriptor = mkstemps(path, 4);
    if (descriptor < 0) {
        throw std::runtime_error("cannot create a temporary file");
    }
    close(descriptor);
    try {
        writePicture(type, data, path, options);
        Bitmap bitmap = BmpFile::read(path);
        std::remove(path);
        return bitmap;
    } catch (...) {
        std::remove(path);
        throw;
    }
}

}  // namespace vorlinde::test
