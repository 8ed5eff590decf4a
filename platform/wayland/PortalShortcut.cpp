/*
 * Carries GlobalShortcuts entries across D-Bus. The two stream operators write and read one
 * (sa{sv}) structure. registerType makes them known to QtDBus for single entries and for lists.
 * listFrom uses them to pull the "shortcuts" list out of a portal answer's results map.
 */
#include "platform/wayland/PortalShortcut.h"

#include <QDBusMetaType>

namespace vorlinde {

void PortalShortcut::registerType() {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

QList<PortalShortcut> PortalShortcut::listFrom(const QVariantMap& results) {
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    // An answer without a "shortcuts" key, or with one not delivered as a D-Bus argument, yields
    // an empty list.
    if (!value.canConvert<QDBusArgument>()) {
        return {};
    }
    const auto argument = qvariant_cast<QDBusArgument>(value);
    // A backend that answers with another type is ignored rather than half read.
    if (argument.currentSignature() != QLatin1String("a(sa{sv})")) {
        return {};
    }
    QList<PortalShortcut> shortcuts;
    argument >> shortcuts;
    return shortcuts;
}

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace vorlinde
