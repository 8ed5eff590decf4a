#include "cli/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace vorlinde {
namespace {

// Everything libpng's callbacks reach. libpng leaves an error by longjmp, so the functions
// that call it hold no object with a destructor between setjmp and the calls.
struct PngReading {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char message[256] = {};
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void readBytes(png_structp png, png_bytep target, png_size_t length) {
    auto* reading = static_cast<PngReading*>(png_get_io_ptr(png));
    if (length > reading->size - reading->offset) {
        png_error(png, "the file ends too early");
    }
    std::memcpy(target, reading->data + reading->offset, length);
    reading->offset += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* reading = static_cast<PngReading*>(png_get_error_ptr(png));
    std::snprintf(reading->message, sizeof reading->message, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

struct Layout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;  // 3 (blue, green, red) or 4 (with alpha after them)
};

// Reads the chunks before the pixels and asks libpng for 8-bit blue, green, red (and alpha
// when the picture has any transparency) whatever the file holds.
bool readLayout(PngReading& reading, Layout& layout) {
    if (setjmp(png_jmpbuf(reading.png))) {
        return false;
    }
    png_read_info(reading.png, reading.info);
    layout.width = png_get_image_width(reading.png, reading.info);
    layout.height = png_get_image_height(reading.png, reading.info);
    const png_byte colourType = png_get_color_type(reading.png, reading.info);
    // Palette to RGB, grey below 8 bits to 8, a tRNS chunk to an alpha channel.
    png_set_expand(reading.png);
    png_set_scale_16(reading.png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) {
        png_set_gray_to_rgb(reading.png);
    }
    png_set_bgr(reading.png);
    png_set_interlace_handling(reading.png);
    png_read_update_info(reading.png, reading.info);
    layout.channels = png_get_channels(reading.png, reading.info);
    return layout.channels == 3 || layout.channels == 4;
}

// The whole picture, every interlace pass, then the chunks after it up to IEND.
bool readPixels(PngReading& reading, png_bytepp rows) {
    if (setjmp(png_jmpbuf(reading.png))) {
        return false;
    }
    png_read_image(reading.png, rows);
    png_read_end(reading.png, nullptr);
    return true;
}

std::uint8_t overWhite(int channel, int alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

DecodedPicture describeFailure(const PngReading& reading) {
    return DecodedPicture::damaged(reading.message[0] != '\0' ? reading.message
                                                              : "libpng gave no reason");
}

DecodedPicture decodeWith(PngReading& reading, const PixelLimit& limit) {
    Layout layout;
    if (!readLayout(reading, layout)) {
        return describeFailure(reading);
    }
    if (std::string refusal = limit.refusal(layout.width, layout.height); !refusal.empty()) {
        return DecodedPicture::failure(std::move(refusal));
    }
    const int width = static_cast<int>(layout.width);
    const int height = static_cast<int>(layout.height);
    auto bitmap = std::make_unique<Bitmap>(width, height);
    std::vector<png_bytep> rows(layout.height);
    if (layout.channels == 3) {
        for (int y = 0; y < height; ++y) {
            rows[static_cast<std::size_t>(y)] = bitmap->scanLine(y);
        }
        if (!readPixels(reading, rows.data())) {
            return describeFailure(reading);
        }
        return {std::move(bitmap), {}};
    }
    // Interlaced pictures come in passes over the whole picture, so the rows with alpha are
    // all kept until the last pass.
    const std::size_t rowBytes = std::size_t{layout.width} * 4;
    std::vector<std::uint8_t> withAlpha(rowBytes * layout.height);
    for (std::size_t y = 0; y < layout.height; ++y) {
        rows[y] = withAlpha.data() + y * rowBytes;
    }
    if (!readPixels(reading, rows.data())) {
        return describeFailure(reading);
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = rows[static_cast<std::size_t>(y)];
        std::uint8_t* target = bitmap->scanLine(y);
        for (int x = 0; x < width; ++x, source += 4, target += 3) {
            target[0] = overWhite(source[0], source[3]);
            target[1] = overWhite(source[1], source[3]);
            target[2] = overWhite(source[2], source[3]);
        }
    }
    return {std::move(bitmap), {}};
}

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The size in the IHDR chunk, which PNG puts first, read before libpng reads on to the
// first pixel data: a file cut after its header is still refused for its size.
std::string refusalFromHeader(const std::uint8_t* data, std::size_t size, const PixelLimit& limit) {
    constexpr std::size_t sizeEnd = 24;  // signature 8, length 4, "IHDR" 4, width 4, height 4
    if (size < sizeEnd || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return {};
    }
    const std::uint32_t width = bigEndian(data + 16);
    const std::uint32_t height = bigEndian(data + 20);
    if (width > PNG_UINT_31_MAX || height > PNG_UINT_31_MAX) {
        return {};  // not a size at all: libpng tells what is wrong
    }
    return limit.refusal(width, height);
}

}  // namespace

DecodedPicture PngDecoder::decode(const std::uint8_t* data, std::size_t size,
                                  const PixelLimit& limit) {
    if (std::string refusal = refusalFromHeader(data, size, limit); !refusal.empty()) {
        return DecodedPicture::failure(std::move(refusal));
    }
    PngReading reading;
    reading.data = data;
    reading.size = size;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, &onError, &ignoreWarning);
    if (reading.png == nullptr) {
        return DecodedPicture::failure("cannot decode PNG pictures (libpng failed to start)");
    }
    reading.info = png_create_info_struct(reading.png);
    if (reading.info == nullptr) {
        png_destroy_read_struct(&reading.png, nullptr, nullptr);
        return DecodedPicture::failure("cannot decode PNG pictures (libpng failed to start)");
    }
    png_set_read_fn(reading.png, &reading, &readBytes);
    DecodedPicture result = decodeWith(reading, limit);
    png_destroy_read_struct(&reading.png, &reading.info, nullptr);
    return result;
}

}  // namespace vorlinde
