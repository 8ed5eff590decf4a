/*
 * Builds a test picture whose pixel colours encode each pixel's position. It also shows a picture
 * on a named X display by copying it into a depth-24 pixmap on the server and making that pixmap
 * the root window's background. show opens its own connection, uses it and closes it again, so
 * callers share no X state with it.
 */
#include "RootPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <QString>

namespace vorlinde {

QImage RootPicture::pattern(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Red and green take the low eight bits of x and y, and blue mixes their higher bits.
            // At x = 300, y = 10: high = (1 << 4) | 0 = 16, blue = (16 * 37 + 11) & 0xFF = 91, red
            // = 44, green = 10.
            const int high = ((x >> 8) << 4) | (y >> 8);
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (high * 37 + 11) & 0xFF));
        }
    }
    return picture;
}

bool RootPicture::show(const QString& displayName, const QImage& picture) {
    Display* display = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (display == nullptr) {
        return false;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const unsigned width = static_cast<unsigned>(picture.width());
    const unsigned height = static_cast<unsigned>(picture.height());
    const Pixmap pixmap = XCreatePixmap(display, root, width, height, 24);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0, nullptr,
                                 width, height, 32, 0);
    bool shown = image != nullptr;
    if (shown) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        // The image points at the picture's pixels only while it is sent.
        image->data = const_cast<char*>(reinterpret_cast<const char*>(rgb.constBits()));
        image->bytes_per_line = static_cast<int>(rgb.bytesPerLine());
        const GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
        XFreeGC(display, gc);
        // XDestroyImage frees the data it points at, so the pointer into the QImage's pixels is
        // cleared first.
        image->data = nullptr;
        XDestroyImage(image);
        XSetWindowBackgroundPixmap(display, root, pixmap);
        XClearWindow(display, root);
    }
    // The root window keeps the pixmap as its background, so the handle can be freed here. XSync
    // waits until the server has handled every request before the connection closes.
    XFreePixmap(display, pixmap);
    XSync(display, False);
    XCloseDisplay(display);
    return shown;
}

}  // namespace vorlinde
