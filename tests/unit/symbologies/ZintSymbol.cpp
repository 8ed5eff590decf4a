/*
 * Runs the zint command through the shell and turns its hexadecimal dump of a linear symbol into a
 * module string. modules builds the command line, runCommand gathers standard output and checks
 * the exit status, bitsFromHex expands each digit to four bits and WidthSequence::modulesFromBits
 * turns runs of bits into widths.
 */
#include "ZintSymbol.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

#include "support/WidthSequence.h"

namespace vorlinde::test {

namespace {

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Each single quote closes the quoted text, adds an escaped quote and reopens it, so the
        // shell passes the data through unchanged.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::optional<std::string> runCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    std::array<char, 256> buffer{};
    std::size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), count);
    }
    const int status = pclose(pipe);
    // A failed wait, an end by signal or a nonzero exit all count as no output.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

std::string bitsFromHex(const std::string& hex) {
    std::string bits;
    for (char c : hex) {
        int value = 0;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else {
            // Characters outside 0 to 9 and A to F, such as line breaks, add no bits.
            continue;
        }
        for (int bit = 3; bit >= 0; --bit) {
            bits += ((value >> bit) & 1) != 0 ? '1' : '0';
        }
    }
    return bits;
}

}  // namespace

bool ZintSymbol::available() {
    return runCommand("zint --version 2>/dev/null").has_value();
}

std::optional<std::string> ZintSymbol::modules(int symbology, const std::string& data,
                                               const std::string& options) {
    // The options go in unquoted, so the shell splits them into separate arguments; zint's error
    // text is discarded.
    const std::string command = "zint -b " + std::to_string(symbology) + " " + options +
                                " --dump -d " + shellQuoted(data) + " 2>/dev/null";
    const std::optional<std::string> dump = runCommand(command);
    if (!dump || dump->empty()) {
        return std::nullopt;
    }
    // The last hexadecimal digit is padded with light modules, which the conversion drops.
    return WidthSequence::modulesFromBits(bitsFromHex(*dump));
}

}  // namespace vorlinde::test
