#include "qtbridge/BitmapConverter.h"

#include <cstring>

namespace vorlinde {
namespace {

std::uint8_t overWhite(int channel, int alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

std::unique_ptr<Bitmap> BitmapConverter::toBitmap(QImage image) {
    if (image.hasAlphaChannel()) {
        return blendedOverWhite(std::move(image));
    }
    // Qt converts the 32-bit pictures that PNG and JPEG decode into to 24 bits in place and
    // gives the spare quarter back, and the bitmap then reads the converted rows where they
    // are: the picture is never held twice, which would be the reader's peak memory on
    // large pictures.
    image.convertTo(QImage::Format_BGR888);
    if (image.isNull()) {
        return std::make_unique<Bitmap>(0, 0);
    }
    auto keeper = std::make_shared<QImage>(std::move(image));
    // The only reference to the picture, so bits() does not detach.
    std::uint8_t* rows = keeper->bits();
    return std::make_unique<Bitmap>(keeper->width(), keeper->height(),
                                    static_cast<std::size_t>(keeper->bytesPerLine()), rows,
                                    std::move(keeper));
}

std::unique_ptr<Bitmap> BitmapConverter::blendedOverWhite(QImage image) {
    image.convertTo(QImage::Format_ARGB32);
    auto bitmap = std::make_unique<Bitmap>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* target = bitmap->scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(source[x]);
            target[3 * x] = overWhite(qBlue(source[x]), alpha);
            target[3 * x + 1] = overWhite(qGreen(source[x]), alpha);
            target[3 * x + 2] = overWhite(qRed(source[x]), alpha);
        }
    }
    return bitmap;
}

}  // namespace vorlinde
