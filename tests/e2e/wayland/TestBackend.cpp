/*
 * Static calls that steer the scripted portal backend over D-Bus. Each call builds a fresh
 * QDBusInterface to the same service, object path and interface, and makes one blocking call on
 * it.
 */
#include "TestBackend.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusReply>

namespace {

QDBusInterface control() {
    return QDBusInterface(QStringLiteral("org.freedesktop.impl.portal.desktop.vorlindetest"),
                          QStringLiteral("/org/vorlinde/TestBackend"),
                          QStringLiteral("org.vorlinde.TestBackend"));
}

}  // namespace

bool TestBackend::activateShortcut(const QString& id) {
    QDBusInterface backend = control();
    const QDBusReply<bool> reply = backend.call(QStringLiteral("ActivateShortcut"), id);
    // An error or invalid reply counts as false, so an unreachable backend reads the same as a
    // shortcut that did not fire.
    return reply.isValid() && reply.value();
}

QStringList TestBackend::boundShortcuts() {
    QDBusInterface backend = control();
    const QDBusReply<QStringList> reply = backend.call(QStringLiteral("BoundShortcuts"));
    // On an error reply, value() gives an empty list.
    return reply.value();
}

QList<TestBackend::KeysymEvent> TestBackend::keysymEvents() {
    QDBusInterface backend = control();
    const QDBusMessage reply = backend.call(QStringLiteral("KeysymEvents"));
    QList<KeysymEvent> events;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return events;
    }
    // The single argument is an array of (int, uint) structures, read in order into the keysym and
    // the pressed flag. An error reply, or one with no arguments, returns an empty list before
    // this point.
    const auto list = qvariant_cast<QDBusArgument>(reply.arguments().first());
    list.beginArray();
    while (!list.atEnd()) {
        KeysymEvent event;
        list.beginStructure();
        list >> event.first >> event.second;
        list.endStructure();
        events.append(event);
    }
    list.endArray();
    return events;
}

void TestBackend::setKdeQuirk(bool on) {
    QDBusInterface backend = control();
    backend.call(QStringLiteral("SetKdeQuirk"), on);
}

void TestBackend::setRemoteDesktopRefused(bool refused) {
    QDBusInterface backend = control();
    backend.call(QStringLiteral("SetRemoteDesktopRefused"), refused);
}
