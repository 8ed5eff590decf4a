#pragma once

#include "platform/ScreenCapture.h"

namespace vorlinde {

// Captures the primary screen through Qt (on X11 the xcb platform copies the root window).
class QtScreenCapture : public ScreenCapture {
  public:
    QSize primaryScreenSize() const override;
    QImage capture(int x, int y, int width, int height) override;
};

}  // namespace vorlinde
