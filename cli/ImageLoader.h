#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/DecodedPicture.h"
#include "cli/PixelLimit.h"
#include "cli/QtFormatsModule.h"

namespace vorlinde {

// Reads one picture file, or standard input for "-", into the engine's bitmap. PNG and JPEG,
// nearly every picture users give the reader, are decoded here directly; every other format
// goes through the Qt formats module, loaded only when such a picture comes. Pictures over
// the pixel limit are refused from their header, before any pixel is decoded.
class ImageLoader {
  public:
    using Result = DecodedPicture;

    explicit ImageLoader(std::int64_t pixelLimit,
                         std::vector<std::string> moduleFolders = QtFormatsModule::defaultFolders())
        : limit(pixelLimit), qtFormats(std::move(moduleFolders)) {}

    Result load(const std::string& file) const;

  private:
    Result loadFile(const std::string& file) const;
    Result loadStandardInput() const;
    Result decode(const std::vector<std::uint8_t>& bytes) const;

    PixelLimit limit;
    mutable QtFormatsModule qtFormats;
};

}  // namespace vorlinde
