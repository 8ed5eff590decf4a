/*
 * Exercises `ImageLoader::load`, which returns either a Bitmap or a single reason as text. PNG and
 * JPEG are decoded by the loader itself, and other formats by a Qt module loaded from a given
 * folder. A pixel limit is applied before decoding when the header gives a size, and after
 * decoding when it does not. The helpers write Qt-encoded stripes into a temporary folder and
 * compare the loader's pixels with Qt's own decoding converted the same way. `PixelLimit` is
 * checked on its own for its refusal text and its allocation limit.
 */
#include "cli/ImageLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "qtbridge/BitmapConverter.h"

namespace vorlinde {
namespace {

// Takes only `3 * width` bytes of each row, so anything past them in a row is left out of the
// comparison.
std::vector<std::uint8_t> pixels(const Bitmap& bitmap) {
    std::vector<std::uint8_t> all;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        all.insert(all.end(), bitmap.scanLine(y), bitmap.scanLine(y) + 3 * bitmap.getWidth());
    }
    return all;
}

class ImageLoaderTest : public ::testing::Test {
  protected:
    // Only builds the path, which lets a test name a file that does not exist.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // The QFile is closed by its destructor at the end of this function, so the bytes are on disk
    // when the path is used. EXPECT is used rather than ASSERT because the function returns a
    // value.
    std::string write(const char* name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray encoded(const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format));
        return bytes;
    }

    // Columns alternate in groups of three between a colour gradient and white: x 0 to 2 coloured,
    // 3 to 5 white, and so on.
    static QImage stripes(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                image.setPixel(x, y, (x / 3) % 2 ? 0xffffffu : qRgb(x * 5, y * 9, 40));
            }
        }
        return image;
    }

    // What Qt's decoding of the file gave before the reader decoded PNG and JPEG itself.
    static std::vector<std::uint8_t> qtPixels(const std::string& file) {
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(file))) << file;
        // Converted with the same `BitmapConverter`, so both sides of the comparison share one
        // layout.
        return pixels(*BitmapConverter::toBitmap(image));
    }

    QTemporaryDir dir;
    // A limit of 100,000,000 pixels, with the module looked up in the folder given by the build.
    ImageLoader loader{ImageLoader(100'000'000, {VORLINDE_QT_FORMATS_DIR})};
};

// PNG and JPEG decoded by the reader, the others by Qt through the module: the pixels are
// Qt's either way.
TEST_F(ImageLoaderTest, ReadsEachFormatWithQtsPixels) {
    static const char gifBytes[] =  // Qt reads GIF but cannot write it: a 1 x 1 black dot
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    struct Case {
        std::string file;
        int width;
        int height;
    };
    std::vector<Case> cases;
    // Each format is written by Qt as 40x20 stripes.
    for (const char* format : {"png", "jpg", "bmp", "ppm", "pgm", "pbm"}) {
        const std::string name = std::string("picture.") + format;
        cases.push_back({write(name.c_str(), encoded(stripes(40, 20), format)), 40, 20});
    }
    // The minus 1 drops the terminating zero of the string literal.
    cases.push_back({write("dot.gif", QByteArray(gifBytes, sizeof gifBytes - 1)), 1, 1});
    cases.push_back({VORLINDE_SOURCE_DIR "/tests/fixtures/cli/cmyk.jpg", 24, 16});
    for (const Case& c : cases) {
        ImageLoader::Result result = loader.load(c.file);
        // ASSERT stops at the first missing bitmap, since the lines below dereference it.
        ASSERT_NE(result.bitmap, nullptr) << c.file << ": " << result.error;
        EXPECT_EQ(result.error, "") << c.file;
        EXPECT_EQ(result.bitmap->getWidth(), c.width) << c.file;
        EXPECT_EQ(result.bitmap->getHeight(), c.height) << c.file;
        EXPECT_EQ(pixels(*result.bitmap), qtPixels(c.file)) << c.file;
    }
}

TEST_F(ImageLoaderTest, FormatComesFromTheContentNotTheName) {
    // The names lie about the format; the different widths of 8 and 9 show which decoder read each
    // file.
    const std::string png = write("really-a-png.jpg", encoded(stripes(8, 8), "png"));
    const std::string bmp = write("really-a-bmp.png", encoded(stripes(9, 8), "bmp"));
    ASSERT_NE(loader.load(png).bitmap, nullptr);
    EXPECT_EQ(loader.load(png).bitmap->getWidth(), 8);
    ASSERT_NE(loader.load(bmp).bitmap, nullptr);
    EXPECT_EQ(loader.load(bmp).bitmap->getWidth(), 9);
}

TEST_F(ImageLoaderTest, BadFilesGiveOneReasonEach) {
    const QByteArray png = encoded(stripes(200, 100), "png");
    const QByteArray jpeg = encoded(stripes(200, 100), "jpg");
    const QByteArray bmp = encoded(stripes(200, 100), "bmp");
    QDir(dir.path()).mkdir("folder");
    struct Case {
        std::string file;
        std::string error;
    };
    // The cases cover: no file, a folder, no bytes, text, PNG cut in half, PNG short by 20 bytes,
    // JPEG cut in half, BMP cut to its first 20 bytes, a header claiming 100000x100000 pixels, and
    // the MNG fixture.
    const std::vector<Case> cases = {
        {path("missing.png"), "file not found"},
        {path("folder"), "is a directory"},
        {write("empty.png", {}), "empty file"},
        {write("text.png", "just some words, not a picture\n"),
         "not a picture in a format this program reads"},
        {write("half.png", png.left(png.size() / 2)),
         "damaged or truncated picture data (the file ends too early)"},
        {write("nearly.png", png.left(png.size() - 20)),
         "damaged or truncated picture data (the file ends too early)"},
        {write("half.jpg", jpeg.left(jpeg.size() / 2)),
         "truncated picture data (the file ends too early)"},
        {write("header.bmp", bmp.left(20)),
         "damaged or truncated picture data (unable to read image data)"},
        {VORLINDE_SOURCE_DIR "/tests/fixtures/cli/huge-header.png",
         "picture of 100000x100000 pixels is over the limit of 100000000 pixels "
         "(--max-pixels)"},
        // Found by the fuzz target: an animation whose decoder fails without saying why.
        {VORLINDE_SOURCE_DIR "/tests/fixtures/cli/silent-failure.mng",
         "damaged picture data (the decoder gave no reason)"},
    };
    for (const Case& c : cases) {
        ImageLoader::Result result = loader.load(c.file);
        EXPECT_EQ(result.bitmap, nullptr) << c.file;
        EXPECT_EQ(result.error, c.error) << c.file;
    }
}

TEST_F(ImageLoaderTest, UnreadableFile) {
    const std::string file = write("locked.png", encoded(stripes(8, 8), "png"));
    // Permissions are removed before the root check; root still reads the file, so the test is
    // skipped there.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their permissions";
    }
    ImageLoader::Result result = loader.load(file);
    EXPECT_EQ(result.bitmap, nullptr);
    EXPECT_EQ(result.error, "cannot open: permission denied");
}

TEST_F(ImageLoaderTest, PixelLimitIsCheckedBeforeDecodingInEveryFormat) {
    // 40 x 25 is exactly 1000 pixels. A limit of 1000 accepts the picture in each format, and 999
    // refuses it with the same text.
    for (const char* format : {"png", "jpg", "bmp"}) {
        const std::string name = std::string("stripes.") + format;
        const std::string file = write(name.c_str(), encoded(stripes(40, 25), format));
        // exactly at the limit
        EXPECT_NE(ImageLoader(1000, {VORLINDE_QT_FORMATS_DIR}).load(file).bitmap, nullptr)
            << format;
        ImageLoader::Result refused = ImageLoader(999, {VORLINDE_QT_FORMATS_DIR}).load(file);
        EXPECT_EQ(refused.bitmap, nullptr) << format;
        EXPECT_EQ(refused.error,
                  "picture of 40x25 pixels is over the limit of 999 pixels (--max-pixels)")
            << format;
    }
}

// A GIF whose screen is 0 rows high gives Qt no size before decoding; its one frame makes
// a picture of 10376x807 pixels (found by the image fuzz target).
TEST_F(ImageLoaderTest, PictureWithoutASizeInItsHeaderIsHeldToTheLimitOnceDecoded) {
    static constexpr unsigned char GIF_WITHOUT_SIZE[] = {
        0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x88, 0x28, 0x00, 0x00, 0xf0,
        0x01, 0x00, 0x00, 0x20, 0x00, 0xff, 0xff, 0xff, 0x2c, 0x00, 0x00,
        0xff, 0x02, 0xfa, 0x00, 0x28, 0x00, 0x28, 0x00, 0x7f, 0x3b};
    const std::string file =
        write("no-size.gif",
              QByteArray(reinterpret_cast<const char*>(GIF_WITHOUT_SIZE), sizeof GIF_WITHOUT_SIZE));
    // Decoded, the picture has 10376 x 807 = 8,373,432 pixels, which is over 4,000,000 but within
    // the fixture loader's 100,000,000.
    const ImageLoader::Result refused =
        ImageLoader(4'000'000, {VORLINDE_QT_FORMATS_DIR}).load(file);
    EXPECT_EQ(refused.bitmap, nullptr);
    EXPECT_EQ(refused.error,
              "picture of 10376x807 pixels is over the limit of 4000000 pixels (--max-pixels)");
    EXPECT_NE(loader.load(file).bitmap, nullptr) << "within the default limit";
}

TEST_F(ImageLoaderTest, WithoutTheQtModuleOnlyPngAndJpegAreRead) {
    const std::string png = write("stripes.png", encoded(stripes(8, 8), "png"));
    const std::string jpeg = write("stripes.jpg", encoded(stripes(8, 8), "jpg"));
    const std::string bmp = write("stripes.bmp", encoded(stripes(8, 8), "bmp"));
    const std::string mng = VORLINDE_SOURCE_DIR "/tests/fixtures/cli/silent-failure.mng";
    QDir(dir.path()).mkdir("broken");
    // A text file under the module's name, so loading it fails for a reason other than a missing
    // file.
    write("broken/vorlinde-read-qt-formats.so", "not a shared object\n");
    struct Case {
        std::string folder;
        std::string reason;  // dlerror's words, from the start
    };
    const std::vector<Case> cases = {
        {path("nowhere"), path("nowhere") + "/vorlinde-read-qt-formats.so: cannot open shared "
                                            "object file: No such file or directory"},
        {path("broken"), path("broken") + "/vorlinde-read-qt-formats.so: "},
    };
    for (const Case& c : cases) {
        // Only the case's folder is searched for the module.
        const ImageLoader withoutModule(100'000'000, {c.folder});
        const std::string prefix =
            "BMP pictures are not readable without the module "
            "vorlinde-read-qt-formats.so (" +
            c.reason;
        // Only the start is compared, because the rest of `dlerror`'s text varies.
        EXPECT_EQ(withoutModule.load(bmp).error.substr(0, prefix.size()), prefix);
        // A format with no name of its own gets a general message; its first 40 characters are
        // checked.
        EXPECT_EQ(withoutModule.load(mng).error.substr(0, 40),
                  "pictures other than PNG and JPEG are not");
        // Asked again, the same answer; and PNG and JPEG are still read.
        EXPECT_EQ(withoutModule.load(bmp).error.substr(0, prefix.size()), prefix);
        EXPECT_NE(withoutModule.load(png).bitmap, nullptr);
        EXPECT_NE(withoutModule.load(jpeg).bitmap, nullptr);
    }
}

TEST(PixelLimitTest, RefusesOnlyPicturesOverTheLimit) {
    const PixelLimit limit(1000);
    // 40 x 25 and 1 x 1000 both equal the limit and are allowed, while 1001 x 1 is one pixel over.
    EXPECT_EQ(limit.refusal(40, 25), "");
    EXPECT_EQ(limit.refusal(1, 1000), "");
    EXPECT_EQ(limit.refusal(1001, 1),
              "picture of 1001x1 pixels is over the limit of 1000 pixels (--max-pixels)");
    // Sizes of headers near their largest do not overflow.
    EXPECT_NE(PixelLimit(100'000'000).refusal(0x7fffffff, 0x7fffffff), "");
}

TEST(PixelLimitTest, AllocationLimitLeavesRoomForWidePixels) {
    // 16-bit PNGs decode at 8 bytes per pixel in Qt: the limit must not refuse a picture
    // that the pixel limit allows, and must never be 0, which Qt takes as no limit at all.
    EXPECT_GE(std::int64_t{PixelLimit(100'000'000).allocationLimitMegabytes()} << 20,
              std::int64_t{800'000'000});
    // Even a 1-pixel limit gives at least 1 megabyte.
    EXPECT_GT(PixelLimit(1).allocationLimitMegabytes(), 0);
    // 2^60 pixels would give more megabytes than an int holds, so the result is clamped to
    // INT_MAX.
    EXPECT_EQ(PixelLimit(std::int64_t{1} << 60).allocationLimitMegabytes(),
              std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace vorlinde
