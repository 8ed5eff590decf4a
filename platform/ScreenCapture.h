#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vorlinde {

// Copies pixels of the primary screen. Coordinates and sizes are device pixels: on a
// scaled screen the picture keeps the screen's native resolution, so that a barcode is not
// resampled before it is read.
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;

    // Size of the primary screen in device pixels; empty when there is no screen.
    virtual QSize primaryScreenSize() const = 0;

    // The rectangle with top-left (x, y) and the given size, as an image of exactly that
    // size in QImage::Format_RGB32. Parts of the rectangle outside the screen are black.
    // A null image when there is no screen to copy from.
    virtual QImage capture(int x, int y, int width, int height) = 0;

    // Why the last capture gave no picture, in a sentence for the user; empty when the
    // session cannot tell.
    virtual QString errorText() const { return {}; }

  protected:
    // The rectangle (x, y, width, height) of a whole-screen picture, black outside it.
    static QImage cutOut(const QImage& screen, int x, int y, int width, int height);
};

}  // namespace vorlinde
