#pragma once

#include <QImage>
#include <QString>

namespace vorlinde {

// One way of taking a picture of the whole Wayland screen.
class ScreenshotSource {
  public:
    virtual ~ScreenshotSource() = default;

    // The screen in device pixels, or a null image with the reason in whyNot.
    virtual QImage grab(QString& whyNot) = 0;
};

}  // namespace vorlinde
