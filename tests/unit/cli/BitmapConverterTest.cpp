/*
 * Checks that `BitmapConverter::toBitmap` turns a QImage into rows of three bytes per pixel in
 * blue, green, red order, with row 0 at the top. Other pixel formats keep their colours, alpha is
 * blended over white, and an empty image gives a 0x0 bitmap.
 */
#include "qtbridge/BitmapConverter.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

TEST(BitmapConverterTest, RowsAreBlueGreenRedWithRowZeroAtTheTop) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(48, 32, 16));
    image.setPixel(1, 0, qRgb(1, 2, 3));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    std::unique_ptr<Bitmap> bitmap = BitmapConverter::toBitmap(image);
    ASSERT_EQ(bitmap->getWidth(), 2);
    ASSERT_EQ(bitmap->getHeight(), 2);
    // The first pixel (48, 32, 16) is stored as 16, 32, 48, followed by the second pixel's 3, 2,
    // 1.
    const std::vector<std::uint8_t> top(bitmap->scanLine(0), bitmap->scanLine(0) + 6);
    EXPECT_EQ(top, (std::vector<std::uint8_t>{16, 32, 48, 3, 2, 1}));
    // `getColor` packs the pixel as 0xRRGGBB, as the blended value below shows with R 177, G 127,
    // B 227.
    EXPECT_EQ(bitmap->getColor(0, 1), 0xFFFFFFu);
    EXPECT_EQ(bitmap->getColor(1, 1), 0x000000u);
}

TEST(BitmapConverterTest, OtherFormatsKeepTheirColours) {
    QImage grey(3, 1, QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 0;
    grey.scanLine(0)[1] = 127;
    grey.scanLine(0)[2] = 255;
    std::unique_ptr<Bitmap> bitmap = BitmapConverter::toBitmap(grey);
    EXPECT_EQ(bitmap->getColor(0, 0), 0x000000u);
    // A grey level of 127 becomes 0x7F in each channel.
    EXPECT_EQ(bitmap->getColor(1, 0), 0x7F7F7Fu);
    EXPECT_EQ(bitmap->getColor(2, 0), 0xFFFFFFu);

    QImage mono(2, 1, QImage::Format_Mono);
    // Index 1 in the colour table is black, so the pixel set to 1 reads as black.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.setPixel(0, 0, 1);
    mono.setPixel(1, 0, 0);
    bitmap = BitmapConverter::toBitmap(mono);
    EXPECT_EQ(bitmap->getColor(0, 0), 0x000000u);
    EXPECT_EQ(bitmap->getColor(1, 0), 0xFFFFFFu);
}

TEST(BitmapConverterTest, TransparencyIsShownOverWhite) {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));        // fully transparent black
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));      // opaque black
    image.setPixel(2, 0, qRgba(100, 0, 200, 128));  // half transparent
    std::unique_ptr<Bitmap> bitmap = BitmapConverter::toBitmap(image);
    // Alpha 0 yields pure white whatever the stored colour is.
    EXPECT_EQ(bitmap->getColor(0, 0), 0xFFFFFFu);
    EXPECT_EQ(bitmap->getColor(1, 0), 0x000000u);
    // 100 * 128 / 255 + 255 * 127 / 255 = 177.2; 200 -> 227.4; 0 -> 127.0
    EXPECT_EQ(bitmap->getColor(2, 0), 0xB17FE3u);
}

TEST(BitmapConverterTest, EmptyPicture) {
    std::unique_ptr<Bitmap> bitmap = BitmapConverter::toBitmap(QImage());
    EXPECT_EQ(bitmap->getWidth(), 0);
    EXPECT_EQ(bitmap->getHeight(), 0);
}

}  // namespace
}  // namespace vorlinde
