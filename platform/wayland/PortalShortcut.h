#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace vorlinde {

// One entry of a GlobalShortcuts list: the shortcut's id and its properties
// ("description", "preferred_trigger", "trigger_description"), the D-Bus type (sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;

    // Registers the list type with QtDBus; needed once before the first call.
    static void registerType();

    // The "shortcuts" entry of a portal answer; empty when there is none.
    static QList<PortalShortcut> listFrom(const QVariantMap& results);
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

}  // namespace vorlinde

Q_DECLARE_METATYPE(vorlinde::PortalShortcut)
