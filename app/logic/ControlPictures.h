#pragma once

#include <string>
#include <string_view>

namespace vorlinde {

// Barcode data for the eye: control characters would be invisible or break the lines of a
// results dialog, so each is shown as its symbol from the Unicode Control Pictures block
// ("␝" for the group separator between GS1 fields, "␍" for a carriage return, "␡" for
// DEL). Only the display changes; the clipboard and the keystrokes keep the data.
class ControlPictures {
  public:
    static constexpr char32_t FIRST_PICTURE = 0x2400;  // "␀", the picture of character 0
    static constexpr char32_t DELETE_PICTURE = 0x2421;

    // `data` (ISO/IEC 8859-1 bytes) as UTF-8 text with every control character (0 to 31
    // and 127) replaced by its picture.
    static std::string visible(std::string_view data);
};

}  // namespace vorlinde
