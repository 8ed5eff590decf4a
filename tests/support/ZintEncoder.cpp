#include "support/ZintEncoder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "support/BmpFile.h"

namespace vorlinde::test {
namespace {

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string runCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        throw std::runtime_error("cannot run: " + command);
    }
    std::string output;
    char buffer[256];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        output.append(buffer, got);
    }
    if (pclose(pipe.release()) != 0) {
        throw std::runtime_error("zint failed: " + command + "\n" + output);
    }
    return output;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string ZintEncoder::moduleString(int type, std::string_view data) {
    std::string command =
        "zint -b " + std::to_string(type) + " --dump -d " + shellQuoted(data) + " 2>&1";
    std::string modules = modulesFromDump(runCommand(command));
    if (modules.empty()) {
        throw std::runtime_error("zint gave no modules for " + std::string(data));
    }
    return modules;
}

Bitmap ZintEncoder::picture(int type, std::string_view data, std::string_view options) {
    char path[] = "/tmp/vorlinde-zint-XXXXXX.bmp";
    int descriptor = mkstemps(path, 4);
    if (descriptor < 0) {
        throw std::runtime_error("cannot create a temporary file");
    }
    close(descriptor);
    std::string command = "zint -b " + std::to_string(type) + " " + std::string(options) + " -o " +
                          path + " -d " + shellQuoted(data) + " 2>&1";
    try {
        runCommand(command);
        Bitmap bitmap = BmpFile::read(path);
        std::remove(path);
        return bitmap;
    } catch (...) {
        std::remove(path);
        throw;
    }
}

std::string ZintEncoder::modulesFromDump(std::string_view dump) {
    std::string bits;
    for (char c : dump) {
        if (c == '\n') {
            break;  // one row is enough for a linear symbol
        }
        int value = hexValue(c);
        if (value < 0) {
            continue;
        }
        for (int bit = 3; bit >= 0; --bit) {
            bits += ((value >> bit) & 1) ? '1' : '0';
        }
    }
    size_t lastBar = bits.find_last_of('1');
    if (lastBar == std::string::npos) {
        return {};
    }
    bits.resize(lastBar + 1);
    std::string modules;
    size_t runStart = 0;
    for (size_t i = 1; i <= bits.size(); ++i) {
        if (i == bits.size() || bits[i] != bits[runStart]) {
            modules += static_cast<char>('0' + (i - runStart));
            runStart = i;
        }
    }
    return modules;
}

}  // namespace vorlinde::test
