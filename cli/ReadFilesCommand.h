#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/QtFormatsModule.h"
#include "cli/ReadOptions.h"
#include "core/BarcodeData.h"
#include "image/Bitmap.h"

namespace vorlinde {

// Reads every file of the options and prints what it finds. Returns the exit status:
// 0 when every picture held a barcode, 4 when at least one held none, 1 when a file could
// not be read (that takes precedence: a script must learn that a file was never looked at).
class ReadFilesCommand {
  public:
    static constexpr int ALL_READ = 0;
    static constexpr int FAILURE = 1;
    static constexpr int SOME_WITHOUT = 4;

    // Decodes one loaded picture with the given symbology set; takes the picture so that
    // it can be freed as soon as it has been converted for the engine.
    using Scanner =
        std::function<BarcodeDataArray(std::unique_ptr<Bitmap> picture, std::int32_t symbologies)>;

    // `moduleFolders`: where the Qt formats module is looked for.
    ReadFilesCommand(Scanner decoder, std::ostream& output, std::ostream& errors,
                     std::vector<std::string> moduleFolders = QtFormatsModule::defaultFolders())
        : scanner(std::move(decoder)),
          out(output),
          err(errors),
          qtFormatsFolders(std::move(moduleFolders)) {}

    int run(const ReadOptions& options, bool stderrIsTerminal);

  private:
    static std::string displayName(const std::string& file);

    Scanner scanner;
    std::ostream& out;
    std::ostream& err;
    std::vector<std::string> qtFormatsFolders;
};

}  // namespace vorlinde
