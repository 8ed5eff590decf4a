/*
 * Names a picture's format from its first bytes, testing fixed signatures in order; the first
 * match wins, and no match gives an empty string.
 */
#include "cli/PictureSignature.h"

#include <cstring>
#include <string_view>

namespace vorlinde {

std::string PictureSignature::format(const std::uint8_t* data, std::size_t size) {
    // The length is checked first, so memcmp never reads past a shorter file.
    const auto startsWith = [data, size](std::string_view prefix) {
        return size >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n")) {
        return "png";
    }
    if (startsWith("\xff\xd8\xff")) {
        return "jpeg";
    }
    if (startsWith("GIF87a") || startsWith("GIF89a")) {
        return "gif";
    }
    if (startsWith("BM")) {
        return "bmp";
    }
    const bool netpbm =
        size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6' &&
        std::string_view(" \t\r\n").find(static_cast<char>(data[2])) != std::string_view::npos;
    if (netpbm) {
        static constexpr const char* NETPBM[] = {"pbm", "pgm", "ppm"};
        // P5 gives (5 - 1) % 3 = 1, pgm; P2 gives the same.
        return NETPBM[(data[1] - '1') % 3];
    }
    return {};
}

}  // namespace vorlinde
