/*
 * Types text through the portal's RemoteDesktop interface. type turns the text into keysyms, opens
 * a session on first use with startSession, and sends a press and a release per keysym with
 * sendKeysym. Each of the three portal steps in startSession goes through requestStep. session_
 * holds the open session's handle, is empty when none is open, and is closed by the destructor;
 * errorText_ keeps the reason of the last failure.
 */
#include "platform/wayland/RemoteDesktopTyper.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

#include "platform/wayland/KeysymText.h"
#include "platform/wayland/PortalRequest.h"

namespace vorlinde {
namespace {

const QString REMOTE_INTERFACE = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
// The keyboard bit of the portal's device types, asked for in SelectDevices and looked for in what
// Start grants.
constexpr uint KEYBOARD_DEVICE = 1;
constexpr uint KEY_PRESSED = 1;
constexpr uint KEY_RELEASED = 0;

}  // namespace

RemoteDesktopTyper::RemoteDesktopTyper(QDBusConnection bus, std::chrono::milliseconds timeout)
    : bus_(std::move(bus)), timeout_(timeout) {}

// Only a session that is still kept is closed, and the call blocks for at most the timeout.
RemoteDesktopTyper::~RemoteDesktopTyper() {
    if (!session_.isEmpty()) {
        bus_.call(QDBusMessage::createMethodCall(PortalRequest::portalService(), session_,
                                                 QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")),
                  QDBus::Block, static_cast<int>(timeout_.count()));
    }
}

TextTyper::Result RemoteDesktopTyper::type(const QString& text) {
    const auto keysyms = KeysymText::fromText(text);
    // Checked before any session exists, so text that no key types never brings up the permission
    // dialog.
    if (!keysyms) {
        errorText_ = QStringLiteral("the text holds control characters that no key types");
        return Result::NotAvailable;
    }
    if (session_.isEmpty() && !startSession()) {
        return Result::NotAvailable;
    }
    bool anySent = false;
    for (const std::uint32_t keysym : *keysyms) {
        // A failure on the first keysym means nothing went out (NotAvailable); a failure on a
        // later one means part of the text did (BrokeOff).
        if (!sendKeysym(keysym, true) || !sendKeysym(keysym, false)) {
            // The session broke off (closed by the desktop): the next text opens a new one.
            session_.clear();
            return anySent ? Result::BrokeOff : Result::NotAvailable;
        }
        anySent = true;
    }
    errorText_.clear();
    return Result::Typed;
}

bool RemoteDesktopTyper::startSession() {
    QVariantMap results;
    if (!requestStep(QStringLiteral("CreateSession"), {},
                     {{QStringLiteral("session_handle_token"), PortalRequest::newToken()}},
                     results)) {
        return false;
    }
    const QString session = PortalRequest::sessionHandle(results);
    const QVariant path = QVariant::fromValue(QDBusObjectPath(session));
    // An empty handle stops before SelectDevices. Start's second argument is the parent window,
    // left empty.
    if (session.isEmpty() ||
        !requestStep(QStringLiteral("SelectDevices"), {path},
                     {{QStringLiteral("types"), KEYBOARD_DEVICE}}, results) ||
        !requestStep(QStringLiteral("Start"), {path, QString()}, {}, results)) {
        return false;
    }
    // The user may grant less than was asked for; without the keyboard bit the handle is not kept,
    // so the next text requests a session again.
    if ((results.value(QStringLiteral("devices")).toUInt() & KEYBOARD_DEVICE) == 0) {
        errorText_ = QStringLiteral("remote desktop portal: keyboard access was not granted");
        return false;
    }
    session_ = session;
    return true;
}

bool RemoteDesktopTyper::requestStep(const QString& method, const QVariantList& arguments,
                                     QVariantMap options, QVariantMap& results) {
    // Each step gets a fresh request. On failure the portal's error goes to errorText_ and results
    // keeps its old content.
    PortalRequest request(bus_, timeout_);
    const PortalRequest::Answer answer =
        request.call(REMOTE_INTERFACE, method, arguments, std::move(options));
    if (!answer.succeeded()) {
        errorText_ = QStringLiteral("remote desktop portal: %1").arg(answer.error);
        return false;
    }
    results = answer.results;
    return true;
}

bool RemoteDesktopTyper::sendKeysym(std::uint32_t keysym, bool pressed) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(PortalRequest::portalService(), PortalRequest::portalPath(),
                                       REMOTE_INTERFACE, QStringLiteral("NotifyKeyboardKeysym"));
    // The keysym is sent as a signed int, and the state is 1 for press and 0 for release.
    message.setArguments({QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap(),
                          static_cast<int>(keysym), pressed ? KEY_PRESSED : KEY_RELEASED});
    const QDBusMessage reply = bus_.call(message, QDBus::Block, static_cast<int>(timeout_.count()));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        errorText_ = QStringLiteral("remote desktop portal: %1").arg(reply.errorMessage());
        return false;
    }
    return true;
}

}  // namespace vorlinde
