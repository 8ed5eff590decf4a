#pragma once

#include <memory>
#include <string>

#include "image/Bitmap.h"

namespace vorlinde {

// What reading one picture gave: the engine's bitmap, or why there is none.
struct DecodedPicture {
    std::unique_ptr<Bitmap> bitmap;  // null when the picture could not be read
    std::string error;               // why not, for example "file not found"

    static DecodedPicture failure(std::string reason) { return {nullptr, std::move(reason)}; }

    // A decoder's own reason, in the reader's words: "damaged or truncated picture data
    // (crc error)". The first letter is lowered unless it starts a name such as "IDAT".
    static DecodedPicture damaged(std::string reason) {
        if (reason.size() > 1 && reason[0] >= 'A' && reason[0] <= 'Z' &&
            !(reason[1] >= 'A' && reason[1] <= 'Z')) {
            reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
        }
        return failure("damaged or truncated picture data (" + reason + ")");
    }
};

}  // namespace vorlinde
