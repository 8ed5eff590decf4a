/*
 * Runs the read over each file in order: load the picture, scan it, print one line per barcode,
 * and fold the outcomes into the exit status. A failure is reported and the loop goes on to the
 * next file.
 */
#include "cli/ReadFilesCommand.h"

#include "cli/ImageLoader.h"
#include "cli/ProgressLine.h"
#include "cli/ResultFormatter.h"

namespace vorlinde {

int ReadFilesCommand::run(const ReadOptions& options, bool stderrIsTerminal) {
    const ImageLoader loader(options.maxPixels, qtFormatsFolders);
    const ResultFormatter formatter(options.output);
    ProgressLine progress(err, ProgressLine::wanted(options.files.size(), stderrIsTerminal));
    bool failed = false;
    bool someWithout = false;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        const std::string& file = options.files[i];
        progress.show(i + 1, options.files.size(), file);
        ImageLoader::Result loaded = loader.load(file);
        if (!loaded.bitmap) {
            // The progress line is cleared before any other output to standard error or standard
            // output, so the two never share a terminal line.
            progress.clear();
            err << "vorlinde-read: " << displayName(file) << ": " << loaded.error << '\n';
            failed = true;
            continue;
        }
        const BarcodeDataArray barcodes = scanner(std::move(loaded.bitmap), options.symbologies);
        if (barcodes.empty()) {
            someWithout = true;
            continue;
        }
        progress.clear();
        for (const BarcodeData& barcode : barcodes) {
            out << formatter.format(file, barcode);
        }
        // Flushing per file lets results appear as each file finishes.
        out.flush();
    }
    progress.clear();
    if (failed) {
        return FAILURE;
    }
    return someWithout ? SOME_WITHOUT : ALL_READ;
}

std::string ReadFilesCommand::displayName(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

}  // namespace vorlinde
