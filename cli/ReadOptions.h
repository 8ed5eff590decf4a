#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BarcodeData.h"

namespace vorlinde {

enum class OutputForm { Named, Raw, Json };

// What one run of vorlinde-read was asked to do.
struct ReadOptions {
    static constexpr std::int64_t DEFAULT_MAX_PIXELS = 100'000'000;

    std::vector<std::string> files;  // "-" stands for standard input
    std::int32_t symbologies = ALL_SYMBOLOGIES;
    OutputForm output = OutputForm::Named;
    std::int64_t maxPixels = DEFAULT_MAX_PIXELS;
    // Only the reader's own two passes, without the extra reading passes.
    bool strict = false;
    // Code 39 read as full ASCII (pairs such as "+A" for "a"); --code39-plain switches it off.
    bool code39FullAscii = true;
    bool showHelp = false;
    bool showVersion = false;
};

}  // namespace vorlinde
