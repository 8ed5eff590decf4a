#pragma once

#include <QString>
#include <QStringList>

#include "platform/wayland/ScreenshotSource.h"

namespace vorlinde {

// grim, the screenshot tool of wlroots desktops (sway, Hyprland, river, Wayfire): it copies
// the screen through the screencopy protocol, which GNOME and KDE do not offer.
class GrimScreenshot : public ScreenshotSource {
  public:
    explicit GrimScreenshot(QString program = QStringLiteral("grim"));

    QImage grab(QString& whyNot) override;

  private:
    QString program_;
};

}  // namespace vorlinde
