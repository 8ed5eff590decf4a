#pragma once

#include <QDBusConnection>
#include <chrono>

#include "platform/wayland/ScreenshotSource.h"

namespace vorlinde {

// The desktop portal's Screenshot interface, without its interactive dialog. The portal
// answers with a file, which is read and then deleted: nobody asked for a copy of the
// screen on disk (KDE Plasma 5.27 keeps one more in ~/Pictures, out of our reach).
class PortalScreenshot : public ScreenshotSource {
  public:
    // The timeout leaves a user time to answer a permission dialog.
    explicit PortalScreenshot(QDBusConnection bus = QDBusConnection::sessionBus(),
                              std::chrono::milliseconds timeout = std::chrono::seconds(60));

    QImage grab(QString& whyNot) override;

  private:
    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
};

}  // namespace vorlinde
