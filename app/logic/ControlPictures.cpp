/*
 * Maps each byte to one code point and encodes it as UTF-8. Bytes 0 to 31 move into the picture
 * block (29 becomes U+241D), 127 gets its own picture, and all others stay as they are.
 */
#include "app/logic/ControlPictures.h"

#include "app/logic/Latin1Text.h"

namespace vorlinde {

std::string ControlPictures::visible(std::string_view data) {
    std::string text;
    for (const char byte : data) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 32) {
            Latin1Text::appendUtf8(text, FIRST_PICTURE + code);
        } else if (code == 127) {
            Latin1Text::appendUtf8(text, DELETE_PICTURE);
        } else {
            Latin1Text::appendUtf8(text, code);
        }
    }
    return text;
}

}  // namespace vorlinde
