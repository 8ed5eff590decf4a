#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <map>

#include "platform/Hotkey.h"
#include "platform/wayland/PortalShortcut.h"

namespace vorlinde {

// System-wide shortcuts through the desktop portal's GlobalShortcuts interface (KDE Plasma
// 5.27 and later, GNOME 48 and later). Each change of the bound set opens a new portal
// session with the whole set, since a session binds once; the old session stays until the
// new one holds every shortcut, so a refused change leaves the earlier bindings working.
class PortalHotkey : public QObject, public Hotkey {
    Q_OBJECT

  public:
    explicit PortalHotkey(QDBusConnection bus = QDBusConnection::sessionBus(),
                          std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~PortalHotkey() override;

    // True when a registration came back from the portal (false also when the desktop
    // has no GlobalShortcuts portal); errorText() then says why.
    bool registerHotkey(int identifier, int modifiers, int keyCode) override;
    void unregisterHotkey(int identifier) override;

    // Why the last registration failed, for the user.
    QString errorText() const { return errorText_; }

    // The id under which an identifier is bound at the portal.
    static QString shortcutId(int identifier);

  private slots:
    void receiveActivation(const QDBusObjectPath& session, const QString& shortcut,
                           qulonglong timestamp, const QVariantMap& options);

  private:
    struct Binding {
        QString trigger;
    };

    static QList<PortalShortcut> shortcutList(const std::map<int, Binding>& bindings);
    bool bindAll(const std::map<int, Binding>& bindings);
    QString createSession(const std::map<int, Binding>& bindings);
    QStringList boundIds(const QString& session, const std::map<int, Binding>& bindings);
    void closeSession(const QString& session);

    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
    std::map<int, Binding> bindings_;
    QString session_;
    QString errorText_;
};

}  // namespace vorlinde
