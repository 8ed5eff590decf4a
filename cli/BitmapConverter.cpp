#include "cli/BitmapConverter.h"

namespace vorlinde {
namespace {

std::uint8_t overWhite(int channel, int alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

std::unique_ptr<Bitmap> BitmapConverter::toBitmap(QImage image) {
    const bool blend = image.hasAlphaChannel();
    // 32-bit pictures (what PNG and JPEG mostly decode to) are read as they are; anything
    // else is converted once to a 32-bit form first.
    const QImage::Format wanted = blend ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != wanted) {
        image.convertTo(wanted);
    }
    auto bitmap = std::make_unique<Bitmap>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        copyRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), bitmap->scanLine(y),
                image.width(), blend);
    }
    return bitmap;
}

void BitmapConverter::copyRow(const QRgb* source, std::uint8_t* target, int width, bool blend) {
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = source[x];
        const int alpha = blend ? qAlpha(pixel) : 255;
        target[3 * x] = overWhite(qBlue(pixel), alpha);
        target[3 * x + 1] = overWhite(qGreen(pixel), alpha);
        target[3 * x + 2] = overWhite(qRed(pixel), alpha);
    }
}

}  // namespace vorlinde
