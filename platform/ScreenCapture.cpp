/*
 * Cuts a rectangle out of a whole-screen RGB32 picture, black wherever the rectangle leaves the
 * picture.
 */
#include "platform/ScreenCapture.h"

#include <cstring>

namespace vorlinde {

QImage ScreenCapture::cutOut(const QImage& screen, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const QImage source = screen.convertToFormat(QImage::Format_RGB32);
    // Asking for exactly the whole picture returns the converted picture itself.
    if (x == 0 && y == 0 && source.width() == width && source.height() == height) {
        return source;
    }
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(Qt::black));
    const QRect wanted(x, y, width, height);
    // Example: 100x100 screen, x = -10, width 20: source columns 0..9 land in columns 10..19, the
    // rest stays black.
    const QRect inside = wanted.intersected(source.rect());
    for (int row = inside.top(); row <= inside.bottom(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row)) + inside.left();
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(row - y)) + (inside.left() - x);
        std::memcpy(to, from, sizeof(QRgb) * static_cast<std::size_t>(inside.width()));
    }
    return picture;
}

}  // namespace vorlinde
