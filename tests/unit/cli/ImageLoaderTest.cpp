#include "cli/ImageLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace vorlinde {
namespace {

class ImageLoaderTest : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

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

    static QImage stripes(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                image.setPixel(x, y, (x / 3) % 2 ? 0xffffffu : 0xff000000u);
            }
        }
        return image;
    }

    QTemporaryDir dir;
    ImageLoader loader{ImageLoader(100'000'000)};
};

TEST_F(ImageLoaderTest, ReadsEachBuiltInFormat) {
    for (const char* format : {"png", "jpg", "bmp", "ppm", "pgm", "pbm"}) {
        const std::string name = std::string("picture.") + format;
        const std::string file = write(name.c_str(), encoded(stripes(40, 20), format));
        ImageLoader::Result result = loader.load(file);
        EXPECT_EQ(result.error, "") << format;
        EXPECT_EQ(result.image.size(), QSize(40, 20)) << format;
    }
}

TEST_F(ImageLoaderTest, ReadsGif) {
    // Qt reads GIF but cannot write it: a 1 x 1 picture, black on a two-colour palette.
    static const char gifBytes[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const QByteArray gif(gifBytes, sizeof gifBytes - 1);
    ImageLoader::Result result = loader.load(write("dot.gif", gif));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.image.size(), QSize(1, 1));
}

TEST_F(ImageLoaderTest, FormatComesFromTheContentNotTheName) {
    const std::string file = write("really-a-png.jpg", encoded(stripes(8, 8), "png"));
    EXPECT_EQ(loader.load(file).image.size(), QSize(8, 8));
}

TEST_F(ImageLoaderTest, BadFilesGiveOneReasonEach) {
    const QByteArray png = encoded(stripes(200, 100), "png");
    const QByteArray jpeg = encoded(stripes(200, 100), "jpg");
    QDir(dir.path()).mkdir("folder");
    struct Case {
        std::string file;
        std::string error;
    };
    const std::vector<Case> cases = {
        {path("missing.png"), "file not found"},
        {path("folder"), "is a directory"},
        {write("empty.png", {}), "empty file"},
        {write("text.png", "just some words, not a picture\n"),
         "not a picture in a format this program reads"},
        {write("half.png", png.left(png.size() / 2)),
         "damaged or truncated picture data (unable to read image data)"},
        {write("nearly.png", png.left(png.size() - 20)),
         "damaged or truncated picture data (unable to read image data)"},
        {write("half.jpg", jpeg.left(jpeg.size() / 2)),
         "truncated picture data (the file ends too early)"},
        {VORLINDE_SOURCE_DIR "/tests/fixtures/cli/huge-header.png",
         "picture of 100000x100000 pixels is over the limit of 100000000 pixels "
         "(--max-pixels)"},
        // Found by the fuzz target: an animation whose decoder fails without saying why.
        {VORLINDE_SOURCE_DIR "/tests/fixtures/cli/silent-failure.mng",
         "damaged picture data (the decoder gave no reason)"},
    };
    for (const Case& c : cases) {
        ImageLoader::Result result = loader.load(c.file);
        EXPECT_TRUE(result.image.isNull()) << c.file;
        EXPECT_EQ(result.error, c.error) << c.file;
    }
}

TEST_F(ImageLoaderTest, UnreadableFile) {
    const std::string file = write("locked.png", encoded(stripes(8, 8), "png"));
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their permissions";
    }
    ImageLoader::Result result = loader.load(file);
    EXPECT_TRUE(result.image.isNull());
    EXPECT_EQ(result.error, "cannot open: permission denied");
}

TEST_F(ImageLoaderTest, PixelLimitIsCheckedBeforeDecoding) {
    const std::string file = write("stripes.png", encoded(stripes(40, 25), "png"));
    EXPECT_FALSE(ImageLoader(1000).load(file).image.isNull());  // exactly at the limit
    ImageLoader::Result refused = ImageLoader(999).load(file);
    EXPECT_TRUE(refused.image.isNull());
    EXPECT_EQ(refused.error,
              "picture of 40x25 pixels is over the limit of 999 pixels (--max-pixels)");
}

TEST_F(ImageLoaderTest, AllocationLimitLeavesRoomForWidePixels) {
    // 16-bit PNGs decode at 8 bytes per pixel: the limit must not refuse a picture that the
    // pixel limit allows, and must never be 0, which Qt takes as no limit at all.
    EXPECT_GE(std::int64_t{ImageLoader(100'000'000).allocationLimitMegabytes()} << 20,
              std::int64_t{800'000'000});
    EXPECT_GT(ImageLoader(1).allocationLimitMegabytes(), 0);
    EXPECT_EQ(ImageLoader(std::int64_t{1} << 60).allocationLimitMegabytes(),
              std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace vorlinde
