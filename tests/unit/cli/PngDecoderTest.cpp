/*
 * Compares PngDecoder with Qt over PNG files built by libpng directly, so each colour type, bit
 * depth, palette and tRNS form, and Adam7 interlacing can be chosen. PngPicture describes a
 * picture, filled() gives it a fixed pseudo-random pattern and a palette, and encode() writes it
 * to memory through appendBytes. Each case is then decoded both ways and compared byte by byte.
 * Further tests check compositing over white, the pixel limit read from IHDR alone, and that
 * libpng's reason for rejecting damaged bytes reaches the error text.
 */
#include "cli/PngDecoder.h"

#include <png.h>

#include <gtest/gtest.h>
#include <QImage>
#include <cstring>
#include <vector>

#include "qtbridge/BitmapConverter.h"

namespace vorlinde {
namespace {

// A PNG written with libpng's full interface, so that every colour type, depth, palette,
// tRNS chunk and interlacing can be chosen; Qt's writer chooses them itself.
struct PngPicture {
    // Zero by default; every test sets the size before encoding.
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> samples;  // rows packed as libpng takes them
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;  // tRNS for palette pictures
    bool greyOrRgbTransparent = false;   // tRNS naming one grey level or RGB colour

    // Samples per pixel; the default branch covers PNG_COLOR_TYPE_RGB_ALPHA, the only other colour
    // type used here.
    int channels() const {
        switch (colourType) {
            case PNG_COLOR_TYPE_GRAY:
            case PNG_COLOR_TYPE_PALETTE:
                return 1;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                return 2;
            case PNG_COLOR_TYPE_RGB:
                return 3;
            default:
                return 4;
        }
    }
    // Bits per row rounded up to whole bytes, since PNG packs sub-byte samples. A 37-pixel 2-bit
    // grey row is 74 bits, so (74 + 7) / 8 = 10 bytes; 37 pixels of 16-bit RGB take 1776 bits, or
    // 222 bytes.
    std::size_t rowBytes() const { return (std::size_t(width) * channels() * depth + 7) / 8; }
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    // libpng's write callback: the io pointer is the vector handed to png_set_write_fn in encode,
    // and each call appends the bytes libpng has ready.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<std::uint8_t> encode(const PngPicture& picture) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports write errors by a longjmp to this point; the failure is recorded, both
    // structs are freed and an empty file is returned.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not write the test picture";
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), picture.depth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PLTE and the palette tRNS are written only when present. The palette alpha may have fewer
    // entries than the palette, and by the PNG standard the entries it lacks are opaque.
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(),
                     static_cast<int>(picture.paletteAlpha.size()), nullptr);
    }
    if (picture.greyOrRgbTransparent) {
        png_color_16 transparent{};
        transparent.gray = 1;  // the second darkest grey level
        // At depth 16 the transparent colour takes full 16-bit values; at depth 8 it takes their
        // high bytes, which are what filled() writes into every seventh pixel.
        transparent.red = picture.depth == 16 ? 0x1234 : 0x12;
        transparent.green = picture.depth == 16 ? 0x3456 : 0x34;
        transparent.blue = picture.depth == 16 ? 0x5678 : 0x56;
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    png_write_info(png, info);
    // One pointer per row into samples, rowBytes() apart. const_cast is there only because
    // libpng's row type is non-const, and png_write_image runs the Adam7 passes itself when
    // interlaced.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(picture.samples.data() + y * picture.rowBytes());
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    // Frees both structs on the success path; out holds the whole file by now.
    png_destroy_write_struct(&png, &info);
    return out;
}

// Samples that take many values, the transparent colour above and fully transparent and
// opaque alpha among them.
PngPicture filled(PngPicture picture) {
    // Sized from width, height and rowBytes(), and every byte is then overwritten, so earlier
    // samples never survive.
    picture.samples.resize(picture.rowBytes() * static_cast<std::size_t>(picture.height));
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < picture.samples.size(); ++i) {
        // A linear congruential step whose bits 16 to 23 become the byte, so every run and every
        // case sees the same sequence.
        state = state * 1103515245u + 12345u;
        picture.samples[i] = static_cast<std::uint8_t>(state >> 16);
        // Byte 0 and every 37th byte are forced to 0, and the remaining multiples of 41 to 255, so
        // alpha samples include fully transparent and fully opaque values.
        if (i % 37 == 0) {
            picture.samples[i] = 0;
        } else if (i % 41 == 0) {
            picture.samples[i] = 255;
        }
    }
    // Only at depth 8, where one sample is one byte; the 16-bit test writes its transparent pixel
    // by hand.
    if (picture.greyOrRgbTransparent && picture.depth == 8) {
        // A few pixels of exactly the transparent colour.
        const int channels = picture.channels();
        // Every seventh pixel from the first. With one channel, bytes 0, 7, 14, ... get grey level
        // 1; with three channels, bytes 0, 21, 42, ... begin the colour.
        for (std::size_t pixel = 0; pixel < picture.samples.size() / channels; pixel += 7) {
            std::uint8_t* at = picture.samples.data() + pixel * channels;
            if (channels == 1) {
                at[0] = 1;
            } else {
                at[0] = 0x12, at[1] = 0x34, at[2] = 0x56;
            }
        }
    }
    // A full palette of 2^depth entries, so any index the random samples hold is valid: 16 entries
    // at depth 4, 256 at depth 8. The casts keep the low 8 bits, so i * 16 wraps once i passes 15.
    const int entries = picture.colourType == PNG_COLOR_TYPE_PALETTE ? 1 << picture.depth : 0;
    for (int i = 0; i < entries; ++i) {
        picture.palette.push_back(png_color{static_cast<png_byte>(i * 16),
                                            static_cast<png_byte>(255 - i * 9),
                                            static_cast<png_byte>(i * i)});
    }
    return picture;
}

std::vector<std::uint8_t> pixels(const Bitmap& bitmap) {
    std::vector<std::uint8_t> all;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        all.insert(all.end(), bitmap.scanLine(y), bitmap.scanLine(y) + 3 * bitmap.getWidth());
    }
    return all;
}

// Far above any picture here, so these decodes are never refused for size.
const PixelLimit NO_LIMIT(100'000'000);

TEST(PngDecoderTest, EveryColourTypeGivesThePixelsQtGives) {
    struct Case {
        const char* name;
        PngPicture picture;
    };
    // Thirty-seven pixels at 1, 2 or 4 bits do not fill whole bytes, so the last byte of each row
    // is only partly used.
    auto make = [](int colourType, int depth, bool interlaced = false) {
        PngPicture picture;
        picture.width = 37;
        picture.height = 23;
        picture.colourType = colourType;
        picture.depth = depth;
        picture.interlaced = interlaced;
        return picture;
    };
    PngPicture paletteWithAlpha = make(PNG_COLOR_TYPE_PALETTE, 4);
    // Six alpha values for a 16-entry palette: indices 0–5 get them, including 0, 1, 254 and 255,
    // and indices 6–15 stay opaque.
    paletteWithAlpha.paletteAlpha = {0, 128, 255, 1, 254, 77};
    PngPicture greyWithTransparent = make(PNG_COLOR_TYPE_GRAY, 8);
    greyWithTransparent.greyOrRgbTransparent = true;
    PngPicture rgbWithTransparent = make(PNG_COLOR_TYPE_RGB, 8);
    rgbWithTransparent.greyOrRgbTransparent = true;
    const std::vector<Case> cases = {
        {"palette", make(PNG_COLOR_TYPE_PALETTE, 8)},
        {"palette 4-bit with tRNS", paletteWithAlpha},
        {"grey 1-bit", make(PNG_COLOR_TYPE_GRAY, 1)},
        {"grey 2-bit", make(PNG_COLOR_TYPE_GRAY, 2)},
        {"grey 4-bit", make(PNG_COLOR_TYPE_GRAY, 4)},
        {"grey 8-bit", make(PNG_COLOR_TYPE_GRAY, 8)},
        {"grey 16-bit", make(PNG_COLOR_TYPE_GRAY, 16)},
        {"grey with tRNS", greyWithTransparent},
        {"grey and alpha", make(PNG_COLOR_TYPE_GRAY_ALPHA, 8)},
        {"grey and alpha 16-bit", make(PNG_COLOR_TYPE_GRAY_ALPHA, 16)},
        {"RGB", make(PNG_COLOR_TYPE_RGB, 8)},
        {"RGB with tRNS", rgbWithTransparent},
        {"RGB 16-bit", make(PNG_COLOR_TYPE_RGB, 16)},
        {"RGBA, partly transparent", make(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
        {"RGBA 16-bit", make(PNG_COLOR_TYPE_RGB_ALPHA, 16)},
        {"RGB interlaced", make(PNG_COLOR_TYPE_RGB, 8, true)},
        {"RGBA interlaced", make(PNG_COLOR_TYPE_RGB_ALPHA, 8, true)},
        {"grey 2-bit interlaced", make(PNG_COLOR_TYPE_GRAY, 2, true)},
    };
    for (const Case& c : cases) {
        // filled() works on a copy for each case, so every case gets the same pattern, sized to
        // its own rows.
        const std::vector<std::uint8_t> file = encode(filled(c.picture));
        const QImage qt = QImage::fromData(file.data(), static_cast<int>(file.size()), "PNG");
        ASSERT_FALSE(qt.isNull()) << c.name;
        const std::unique_ptr<Bitmap> expected = BitmapConverter::toBitmap(qt);

        const DecodedPicture decoded = PngDecoder::decode(file.data(), file.size(), NO_LIMIT);
        ASSERT_NE(decoded.bitmap, nullptr) << c.name << ": " << decoded.error;
        EXPECT_EQ(decoded.bitmap->getWidth(), 37) << c.name;
        EXPECT_EQ(decoded.bitmap->getHeight(), 23) << c.name;
        // Exact equality with no tolerance, so every alpha and tRNS case must come out byte for
        // byte as Qt's does.
        EXPECT_EQ(pixels(*decoded.bitmap), pixels(*expected)) << c.name;
    }
}

TEST(PngDecoderTest, TransparencyIsShownOverWhite) {
    PngPicture picture;
    picture.width = 3;
    picture.height = 1;
    picture.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    // transparent black, opaque black, half transparent (100, 0, 200)
    picture.samples = {0, 0, 0, 0, 0, 0, 0, 255, 100, 0, 200, 128};
    // Encoded without filled(), so these twelve bytes are the whole picture: three RGBA pixels of
    // 8 bits, 12 bytes per row.
    const std::vector<std::uint8_t> file = encode(picture);
    const DecodedPicture decoded = PngDecoder::decode(file.data(), file.size(), NO_LIMIT);
    ASSERT_NE(decoded.bitmap, nullptr) << decoded.error;
    EXPECT_EQ(decoded.bitmap->getColor(0, 0), 0xFFFFFFu);
    EXPECT_EQ(decoded.bitmap->getColor(1, 0), 0x000000u);
    // (100 * 128 + 255 * 127 + 127) / 255 = 177; 200 -> 227; 0 -> 127
    EXPECT_EQ(decoded.bitmap->getColor(2, 0), 0xB17FE3u);
}

// Qt 6.4 shows every pixel of such a picture partly transparent, washed out towards white,
// not only the pixels of the transparent colour.
TEST(PngDecoderTest, SixteenBitTransparentColourMakesOnlyItsPixelsTransparent) {
    PngPicture picture;
    picture.width = 2;
    picture.height = 1;
    picture.depth = 16;
    picture.greyOrRgbTransparent = true;  // 0x1234, 0x3456, 0x5678
    picture.samples = {0x12, 0x34, 0x34, 0x56, 0x56, 0x78, 0x44, 0x20, 0x82, 0x3c, 0xfd, 0xe6};
    const std::vector<std::uint8_t> file = encode(picture);
    const DecodedPicture decoded = PngDecoder::decode(file.data(), file.size(), NO_LIMIT);
    ASSERT_NE(decoded.bitmap, nullptr) << decoded.error;
    // The first pixel equals the tRNS colour in all three 16-bit channels and becomes white; the
    // second differs from it and stays opaque.
    EXPECT_EQ(decoded.bitmap->getColor(0, 0), 0xFFFFFFu);
    // Each channel scaled to 8 bits, rounded: 0x4420 / 257 = 67.9, 0x823c -> 129.7, 0xfde6 -> 252.9
    EXPECT_EQ(decoded.bitmap->getColor(1, 0), 0x4482FDu);
}

TEST(PngDecoderTest, DamagedFilesGiveLibpngsReason) {
    PngPicture picture;
    picture.width = 60;
    picture.height = 40;
    const std::vector<std::uint8_t> file = encode(filled(picture));
    std::vector<std::uint8_t> badCrc = file;
    // The last 12 bytes are the IEND chunk (length, type and CRC, with no data), so the byte just
    // before them ends the preceding chunk's CRC.
    badCrc[file.size() - 12 - 1] ^= 0x01;  // the last byte of the IDAT chunk's CRC
    std::vector<std::uint8_t> badHeader = file;
    // Byte 16 is the first byte of the width, after the 8-byte signature and IHDR's length and
    // type. The expected message is the CRC error, not a complaint about the width.
    badHeader[16] = 0x80;  // a width over 2^31
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // Cutting at 20 bytes stops inside IHDR. Dropping the last 12 removes only IEND, and that too
    // counts as the file ending early.
    const std::vector<Case> cases = {
        {"cut in the pixels",
         {file.begin(), file.begin() + file.size() / 2},
         "damaged or truncated picture data (the file ends too early)"},
        {"cut in the header",
         {file.begin(), file.begin() + 20},
         "damaged or truncated picture data (the file ends too early)"},
        {"without IEND",
         {file.begin(), file.end() - 12},
         "damaged or truncated picture data (the file ends too early)"},
        {"CRC error", badCrc, "damaged or truncated picture data (IDAT: CRC error)"},
        {"bad header", badHeader, "damaged or truncated picture data (IHDR: CRC error)"},
    };
    for (const Case& c : cases) {
        const DecodedPicture decoded = PngDecoder::decode(c.bytes.data(), c.bytes.size(), NO_LIMIT);
        EXPECT_EQ(decoded.bitmap, nullptr) << c.name;
        EXPECT_EQ(decoded.error, c.error) << c.name;
    }
}

TEST(PngDecoderTest, PixelLimitIsCheckedFromTheHeader) {
    PngPicture picture;
    picture.width = 40;
    picture.height = 25;
    const std::vector<std::uint8_t> file = encode(filled(picture));
    // 40 × 25 = 1000 pixels passes at a limit of exactly 1000.
    EXPECT_NE(PngDecoder::decode(file.data(), file.size(), PixelLimit(1000)).bitmap, nullptr);
    // 33 bytes are the signature (8) and the IHDR chunk (4 + 4 + 13 + 4). The refusal below comes
    // with no image data present, so the limit is checked from the header before any row is read.
    const std::vector<std::uint8_t> header(file.begin(), file.begin() + 33);  // no pixels
    const DecodedPicture refused =
        PngDecoder::decode(header.data(), header.size(), PixelLimit(999));
    EXPECT_EQ(refused.bitmap, nullptr);
    EXPECT_EQ(refused.error,
              "picture of 40x25 pixels is over the limit of 999 pixels (--max-pixels)");
}

}  // namespace
}  // namespace vorlinde
