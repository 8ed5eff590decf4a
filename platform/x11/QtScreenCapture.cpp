#include "platform/x11/QtScreenCapture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace vorlinde {

QSize QtScreenCapture::primaryScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    // The geometry is in device-independent pixels; the capture keeps device pixels.
    return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
}

QImage QtScreenCapture::capture(int x, int y, int width, int height) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    // The whole screen at its native resolution; the rectangle is cut out in device
    // pixels, because asking Qt for a part would take logical coordinates.
    const QPixmap whole = screen->grabWindow(0);
    if (whole.isNull()) {
        return {};
    }
    QImage image = whole.toImage();
    image.setDevicePixelRatio(1.0);
    return cutOut(image, x, y, width, height);
}

}  // namespace vorlinde
