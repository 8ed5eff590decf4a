#pragma once

#include <string>
#include <string_view>

namespace vorlinde {

// JSON string literals for texts that are byte strings, not necessarily UTF-8.
class JsonText {
  public:
    // How bytes of 128 and above are read.
    enum class Bytes {
        Latin1,        // one character per byte: the reader's 8-bit texts
        Utf8OrLatin1,  // UTF-8 when the whole text is valid UTF-8, else Latin-1: file names
    };

    // The text as a quoted JSON string. Quotes, backslashes and every control character
    // (0 to 31 and 127) are escaped, so a line of JSON never breaks inside a string.
    static std::string quoted(std::string_view text, Bytes bytes);

  private:
    static bool isValidUtf8(std::string_view text);
    static void appendEscapedByte(std::string& out, unsigned char byte);
};

}  // namespace vorlinde
