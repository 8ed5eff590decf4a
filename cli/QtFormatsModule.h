#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/DecodedPicture.h"

namespace vorlinde {

// The module that reads, through Qt, the picture formats the reader does not decode itself.
// It is loaded on the first picture that needs it, so that reading PNG and JPEG pictures
// (and --help, --version) never pays for loading Qt and the libraries behind it. When it
// cannot be loaded, each picture that needs it gets one line saying so, and the others are
// still read.
class QtFormatsModule {
  public:
    // Looks for the module in these folders, first found first.
    explicit QtFormatsModule(std::vector<std::string> folders)
        : searchFolders(std::move(folders)) {}

    // The folder of the running program (the build tree keeps the module beside
    // vorlinde-read), then the installed module folder.
    static std::vector<std::string> defaultFolders();

    // Decodes a whole picture file. `formatName` names the format in the message given when
    // the module cannot be loaded ("BMP pictures").
    DecodedPicture read(const std::vector<std::uint8_t>& bytes, std::int64_t maxPixels,
                        const std::string& formatName);

  private:
    bool load();

    std::vector<std::string> searchFolders;
    bool tried = false;
    void* entry = nullptr;
    std::string loadFailure;
};

}  // namespace vorlinde
