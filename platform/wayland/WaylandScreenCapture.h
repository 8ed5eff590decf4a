#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ScreenCapture.h"
#include "platform/wayland/ScreenshotSource.h"

namespace vorlinde {

// Captures the screen of a Wayland session, where no program may read the screen
// directly: each source is tried in turn until one gives a picture. When none does, the
// capture is a null image and errorText() says why; a black stand-in is never returned.
class WaylandScreenCapture : public ScreenCapture {
  public:
    explicit WaylandScreenCapture(std::vector<std::unique_ptr<ScreenshotSource>> sources);

    // The desktop portal's Screenshot interface, then grim.
    static std::unique_ptr<WaylandScreenCapture> forSession();

    QSize primaryScreenSize() const override;
    QImage capture(int x, int y, int width, int height) override;

    // Why the last capture gave no picture, one reason per source; empty after a success.
    QString errorText() const override { return errorText_; }

  private:
    QImage wholeScreen();

    std::vector<std::unique_ptr<ScreenshotSource>> sources_;
    QString errorText_;
};

}  // namespace vorlinde
