/*
 * Checks JpegDecoder against Qt's own JPEG reading. A synthetic scene is encoded with
 * QImageWriter, then decoded both by Qt (through BitmapConverter) and by JpegDecoder::decode, and
 * the packed RGB bytes must match exactly. Other tests cut or alter the encoded bytes and expect a
 * DecodedPicture with a null bitmap and a fixed error text. They also check that the pixel limit
 * is inclusive, and that a CMYK file yields an empty optional rather than a picture with an error.
 */
#include "cli/JpegDecoder.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <vector>

#include "qtbridge/BitmapConverter.h"

namespace vorlinde {
namespace {

// Smooth gradients and sharp edges in every channel, so that the DCT and the chroma
// upsampling both show in the pixels.
QImage scene(QImage::Format format) {
    // Always drawn in RGB32 and converted at the end, so the grey case gets the same scene as one
    // 8-bit channel. E.g. at (4, 20), 4 / 3 = 1 is odd, so there is no bar and the pixel is
    // qRgb(16, 140, 80); columns 0–2, 6–8, ... below row 10 are the dark bars.
    QImage image(61, 35, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool bar = (x / 3) % 2 == 0 && y > 10;
            image.setPixel(x, y, bar ? qRgb(10, 20, 30) : qRgb(x * 4, y * 7, (x * y) % 256));
        }
    }
    return image.convertToFormat(format);
}

QByteArray jpeg(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    // EXPECT rather than ASSERT because the helper returns a value; a failed write leaves empty
    // bytes for the caller's checks to reject.
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

std::vector<std::uint8_t> pixels(const Bitmap& bitmap) {
    std::vector<std::uint8_t> all;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        // Takes three bytes per pixel and only width × 3 bytes of each row, so two bitmaps compare
        // by pixel values alone, whatever follows the row.
        all.insert(all.end(), bitmap.scanLine(y), bitmap.scanLine(y) + 3 * bitmap.getWidth());
    }
    return all;
}

// The default of 100,000,000 pixels is far above the 61 × 35 scene, so only the limit test can be
// refused for size.
std::optional<DecodedPicture> decode(const QByteArray& file, std::int64_t limit = 100'000'000) {
    return JpegDecoder::decode(reinterpret_cast<const std::uint8_t*>(file.constData()),
                               static_cast<std::size_t>(file.size()), PixelLimit(limit));
}

TEST(JpegDecoderTest, ColourAndGreyGiveThePixelsQtGives) {
    struct Case {
        const char* name;
        QByteArray file;
    };
    const std::vector<Case> cases = {
        {"colour", jpeg(scene(QImage::Format_RGB32))},
        {"grey", jpeg(scene(QImage::Format_Grayscale8))},
        {"progressive colour", jpeg(scene(QImage::Format_RGB32), true)},
    };
    for (const Case& c : cases) {
        // Qt's decoding of the same bytes is the reference; the comparison below has no tolerance,
        // so a single differing byte fails the case.
        const QImage qt = QImage::fromData(c.file, "JPEG");
        ASSERT_FALSE(qt.isNull()) << c.name;
        const std::unique_ptr<Bitmap> expected = BitmapConverter::toBitmap(qt);
        const std::optional<DecodedPicture> decoded = decode(c.file);
        ASSERT_TRUE(decoded.has_value()) << c.name;
        ASSERT_NE(decoded->bitmap, nullptr) << c.name << ": " << decoded->error;
        EXPECT_EQ(decoded->bitmap->getWidth(), 61) << c.name;
        EXPECT_EQ(decoded->bitmap->getHeight(), 35) << c.name;
        EXPECT_EQ(pixels(*decoded->bitmap), pixels(*expected)) << c.name;
    }
}

TEST(JpegDecoderTest, DamagedAndTruncatedFiles) {
    const QByteArray file = jpeg(scene(QImage::Format_RGB32));
    QByteArray badMarker = file;
    badMarker[3] = char(0xc3);  // the APP0 marker turned into a lossless frame's
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string error;
    };
    // Dropping the last two bytes removes only the EOI marker, yet that counts as truncated just
    // like a cut in the header or the scan data.
    const std::vector<Case> cases = {
        {"cut in the pixels", file.left(file.size() / 2),
         "truncated picture data (the file ends too early)"},
        {"without the end marker", file.left(file.size() - 2),
         "truncated picture data (the file ends too early)"},
        {"cut in the header", file.left(40), "truncated picture data (the file ends too early)"},
        {"bad marker", badMarker,
         "damaged or truncated picture data (unsupported JPEG process: SOF type 0xc3)"},
    };
    for (const Case& c : cases) {
        const std::optional<DecodedPicture> decoded = decode(c.bytes);
        ASSERT_TRUE(decoded.has_value()) << c.name;
        EXPECT_EQ(decoded->bitmap, nullptr) << c.name;
        EXPECT_EQ(decoded->error, c.error) << c.name;
    }
}

TEST(JpegDecoderTest, PixelLimitIsCheckedFromTheHeader) {
    const QByteArray file = jpeg(scene(QImage::Format_RGB32));
    // The limit is inclusive: 61 × 35 = 2135 pixels passes with a limit of 2135, and one pixel
    // less is refused.
    EXPECT_NE(decode(file, 61 * 35)->bitmap, nullptr);
    const std::optional<DecodedPicture> refused = decode(file, 61 * 35 - 1);
    EXPECT_EQ(refused->bitmap, nullptr);
    EXPECT_EQ(refused->error,
              "picture of 61x35 pixels is over the limit of 2134 pixels (--max-pixels)");
}

TEST(JpegDecoderTest, CmykIsLeftToTheQtModule) {
    QFile cmyk(VORLINDE_SOURCE_DIR "/tests/fixtures/cli/cmyk.jpg");
    ASSERT_TRUE(cmyk.open(QIODevice::ReadOnly));
    // An empty optional, not a DecodedPicture carrying an error, is how the decoder hands a file
    // on.
    EXPECT_FALSE(decode(cmyk.readAll()).has_value());
}

}  // namespace
}  // namespace vorlinde
