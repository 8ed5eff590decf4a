/*
 * Wraps a QSystemTrayIcon behind the TrayIcon interface. The constructor sets the tooltip and
 * turns single-click activations into leftClicked(), and the other methods pass straight through
 * to the Qt icon.
 */
#include "platform/qt/QtTrayIcon.h"

#include <QMenu>

namespace vorlinde {

QtTrayIcon::QtTrayIcon(const QIcon& icon, const QString& hint) : icon_(icon) {
    icon_.setToolTip(hint);
    // Only the Trigger reason reaches leftClicked(); Context, DoubleClick and MiddleClick
    // activations are dropped here.
    QObject::connect(&icon_, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // A double click arrives after its first click has already acted.
                         if (reason == QSystemTrayIcon::Trigger) {
                             leftClicked();
                         }
                     });
}

bool QtTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::show() {
    icon_.show();
}

void QtTrayIcon::setContextMenu(QMenu* menu) {
    icon_.setContextMenu(menu);
}

// Any kind other than Warning gets the Information icon.
void QtTrayIcon::showMessage(const QString& title, const QString& text, MessageKind kind) {
    icon_.showMessage(
        title, text,
        kind == MessageKind::Warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
}

}  // namespace vorlinde
