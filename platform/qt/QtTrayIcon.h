#pragma once

#include <QSystemTrayIcon>

#include "platform/TrayIcon.h"

namespace vorlinde {

// The tray icon through Qt, which docks into an XEmbed tray or a StatusNotifier host and
// docks again when the tray is restarted or appears after the application.
class QtTrayIcon : public TrayIcon {
  public:
    QtTrayIcon(const QIcon& icon, const QString& hint);

    bool isAvailable() const override;
    void show() override;
    void setContextMenu(QMenu* menu) override;
    void showMessage(const QString& title, const QString& text, MessageKind kind) override;

  private:
    QSystemTrayIcon icon_;
};

}  // namespace vorlinde
