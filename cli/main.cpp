// vorlinde-read: reads the one-dimensional barcodes in picture files.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/EngineScanner.h"
#include "cli/HugePageHeap.h"
#include "cli/OptionParser.h"
#include "cli/ReadFilesCommand.h"

int main(int argc, char** argv) {
    using namespace vorlinde;
    HugePageHeap::reserve();
    // argv[0] is left out, so the parser sees only the arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = OptionParser::parse(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "vorlinde-read: " << error->message << '\n'
                  << "Try 'vorlinde-read --help' for more information.\n";
        // A bad command line exits with the same status as an unreadable file.
        return ReadFilesCommand::FAILURE;
    }
    const ReadOptions& options = std::get<ReadOptions>(parsed);
    // Help wins over version, and neither reads any file.
    if (options.showHelp) {
        std::cout << OptionParser::usage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "vorlinde-read " << VORLINDE_VERSION << '\n';
        return 0;
    }
    const bool extraPasses = !options.strict;
    const bool fullAscii = options.code39FullAscii;
    // The two reading choices are copied into the scanner, which passes them with each picture's
    // symbology set to EngineScanner::scan.
    ReadFilesCommand command(
        [extraPasses, fullAscii](std::unique_ptr<Bitmap> picture, std::int32_t symbologies) {
            return EngineScanner::scan(std::move(picture), symbologies, extraPasses, fullAscii);
        },
        std::cout, std::cerr);
    // isatty gives 1 only for a terminal; this decides whether the progress line is shown.
    return command.run(options, ::isatty(STDERR_FILENO) == 1);
}
