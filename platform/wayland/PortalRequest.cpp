/*
 * Runs one desktop-portal call at a time and waits for its asynchronous answer. call() subscribes
 * to Response on the request path the portal will use and makes the blocking method call. If the
 * portal returns a different handle, call() moves the subscription there, then runs a local event
 * loop until receiveResponse fills answer_ or the timeout passes. answer_ is reset at each call
 * and is the only channel between the slot and call(). The static helpers supply the portal's
 * names, session handles, tokens and interface versions.
 */
#include "platform/wayland/PortalRequest.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>
#include <atomic>

namespace vorlinde {
namespace {

const QString REQUEST_INTERFACE = QStringLiteral("org.freedesktop.portal.Request");

// ":1.42" becomes "1_42", as the portal builds request paths from the caller's name.
QString senderPathPart(const QDBusConnection& bus) {
    QString name = bus.baseService();
    if (name.startsWith(QLatin1Char(':'))) {
        name.remove(0, 1);
    }
    return name.replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString describeCallError(const QDBusMessage& reply, const QString& interface) {
    const QString name = reply.errorName();
    // These three errors mean a portal runs but lacks the interface, and ServiceUnknown means none
    // runs at all. Any other error passes the bus's own message through.
    if (name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")) {
        return QStringLiteral("the desktop portal offers no %1 interface").arg(interface);
    }
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
        return QStringLiteral("no desktop portal is running");
    }
    return QStringLiteral("the desktop portal failed: %1").arg(reply.errorMessage());
}

}  // namespace

uint PortalRequest::interfaceVersion(const QDBusConnection& bus, const QString& interface) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalService(), portalPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get.setArguments({interface, QStringLiteral("version")});
    constexpr int PROBE_TIMEOUT_MS = 5000;
    const QDBusMessage reply = bus.call(get, QDBus::Block, PROBE_TIMEOUT_MS);
    // An error reply, a timeout and an empty reply all read as version 0, the same as having no
    // interface.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return 0;
    }
    // Properties.Get wraps the value in a variant, which is unwrapped before converting; a
    // non-numeric value also gives 0.
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toUInt();
}

QString PortalRequest::portalService() {
    return QStringLiteral("org.freedesktop.portal.Desktop");
}

QString PortalRequest::portalPath() {
    return QStringLiteral("/org/freedesktop/portal/desktop");
}

PortalRequest::PortalRequest(QDBusConnection bus, std::chrono::milliseconds timeout)
    : bus_(std::move(bus)), timeout_(timeout) {}

QString PortalRequest::newToken() {
    // The counter is shared by every instance and thread. Together with the process id it gives
    // successive tokens such as vorlinde4711_1 and then vorlinde4711_2.
    static std::atomic<int> counter{0};
    return QStringLiteral("vorlinde%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

QString PortalRequest::sessionHandle(const QVariantMap& results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // An object path is unpacked explicitly; any other type goes through toString, and a missing
    // key gives an empty string.
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        return qvariant_cast<QDBusObjectPath>(handle).path();
    }
    return handle.toString();
}

PortalRequest::Answer PortalRequest::call(const QString& interface, const QString& method,
                                          const QVariantList& arguments, QVariantMap options) {
    // Resetting first keeps a reused instance from returning an earlier answer.
    answer_ = {};
    if (!bus_.isConnected()) {
        answer_.error = QStringLiteral("there is no D-Bus session bus");
        return answer_;
    }
    const QString token = newToken();
    options.insert(QStringLiteral("handle_token"), token);
    // Base name ":1.42" and token vorlinde4711_3 give
    // /org/freedesktop/portal/desktop/request/1_42/vorlinde4711_3.
    listenOn(portalPath() + QStringLiteral("/request/") + senderPathPart(bus_) + QLatin1Char('/') +
             token);

    QDBusMessage message =
        QDBusMessage::createMethodCall(portalService(), portalPath(), interface, method);
    message.setArguments(arguments + QVariantList{options});
    const QDBusMessage reply = bus_.call(message, QDBus::Block, static_cast<int>(timeout_.count()));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        stopListening();
        answer_.answered = false;
        answer_.error = describeCallError(reply, interface);
        return answer_;
    }
    // Portals before version 0.9 chose the path themselves.
    const QString handle = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
    // The subscription moves only while no Response has arrived; an answer already received on the
    // predicted path is kept.
    if (!answer_.answered && !handle.isEmpty() && handle != listenedPath_) {
        stopListening();
        listenOn(handle);
    }
    waitForResponse();
    stopListening();
    return answer_;
}

bool PortalRequest::listenOn(const QString& path) {
    listenedPath_ = path;
    return bus_.connect(portalService(), path, REQUEST_INTERFACE, QStringLiteral("Response"), this,
                        SLOT(receiveResponse(uint, QVariantMap)));
}

void PortalRequest::stopListening() {
    bus_.disconnect(portalService(), listenedPath_, REQUEST_INTERFACE, QStringLiteral("Response"),
                    this, SLOT(receiveResponse(uint, QVariantMap)));
    listenedPath_.clear();
}

void PortalRequest::waitForResponse() {
    if (answer_.answered) {
        return;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeout_);
    // Each event wakes the loop and both conditions are checked again. Once the single-shot
    // deadline has fired, the timer is inactive and waiting ends.
    while (!answer_.answered && deadline.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!answer_.answered) {
        answer_.error = QStringLiteral("the desktop portal did not answer within %1 s")
                            .arg(static_cast<double>(timeout_.count()) / 1000.0);
    }
}

void PortalRequest::receiveResponse(uint response, const QVariantMap& results) {
    answer_.answered = true;
    answer_.response = response;
    answer_.results = results;
    // Any code still marks the answer as received, so succeeded(), not answered alone, decides
    // success.
    if (response == CANCELLED) {
        answer_.error = QStringLiteral("the request was refused or cancelled");
    } else if (response != SUCCESS) {
        answer_.error = QStringLiteral("the desktop portal could not carry out the request");
    }
}

}  // namespace vorlinde
