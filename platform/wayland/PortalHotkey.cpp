/*
 * Keeps a set of global shortcuts bound through the portal's GlobalShortcuts interface.
 * registerHotkey and unregisterHotkey build the wanted set as a copy and hand it to bindAll.
 * bindAll opens a fresh session carrying the whole set, checks that every id came back bound, and
 * only then swaps it in for the previous session. Activated signals from every session arrive at
 * receiveActivation, which passes on only those of the current session and of a bound identifier.
 * bindings_ and session_ describe the same live session, or are both empty.
 */
#include "platform/wayland/PortalHotkey.h"

#include <QDBusError>
#include <QDBusMessage>

#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/PortalShortcut.h"
#include "platform/wayland/PortalShortcutTrigger.h"

namespace vorlinde {
namespace {

const QString SHORTCUTS_INTERFACE = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// Each shortcut id is this prefix plus the decimal identifier, so identifier 3 binds as
// vorlinde-hotkey-3. receiveActivation relies on the prefix to ignore other ids and to recover the
// number.
const QString ID_PREFIX = QStringLiteral("vorlinde-hotkey-");

}  // namespace

PortalHotkey::PortalHotkey(QDBusConnection bus, std::chrono::milliseconds timeout)
    : bus_(std::move(bus)), timeout_(timeout) {
    PortalShortcut::registerType();
    // QtDBus matches the slot's arguments by their registered types: in a process that has
    // not used an object path yet, the subscription failed silently and no hotkey fired.
    qRegisterMetaType<QDBusObjectPath>();
    // The subscription is on the portal path with no session filter, so it is made once here and
    // serves every later session.
    const bool subscribed =
        bus_.connect(PortalRequest::portalService(), PortalRequest::portalPath(),
                     SHORTCUTS_INTERFACE, QStringLiteral("Activated"), this,
                     SLOT(receiveActivation(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    if (!subscribed) {
        qWarning("The desktop's shortcut activations cannot be received: %s",
                 qPrintable(bus_.lastError().message()));
    }
}

PortalHotkey::~PortalHotkey() {
    // closeSession ignores an empty handle, so destroying an instance that never bound anything
    // makes no D-Bus call.
    closeSession(session_);
}

QString PortalHotkey::shortcutId(int identifier) {
    return ID_PREFIX + QString::number(identifier);
}

bool PortalHotkey::registerHotkey(int identifier, int modifiers, int keyCode) {
    const QString trigger = PortalShortcutTrigger::fromKey(modifiers, keyCode);
    if (trigger.isEmpty()) {
        errorText_ = QStringLiteral("the key has no name a desktop shortcut could use");
        return false;
    }
    // Works on a copy, so bindings_ changes only once bindAll succeeds. Registering a bound
    // identifier again replaces its trigger, and a failure leaves the old set in force.
    std::map<int, Binding> wanted = bindings_;
    wanted[identifier] = Binding{trigger};
    return bindAll(wanted);
}

void PortalHotkey::unregisterHotkey(int identifier) {
    if (bindings_.count(identifier) == 0) {
        return;
    }
    std::map<int, Binding> remaining = bindings_;
    remaining.erase(identifier);
    // With nothing left, no new session is opened; closing the current one stops every activation.
    if (remaining.empty()) {
        closeSession(session_);
        session_.clear();
        bindings_.clear();
        return;
    }
    if (!bindAll(remaining)) {
        // The portal would not take the smaller set: without a session nothing fires,
        // which is what the caller asked for this identifier, at the cost of the others.
        closeSession(session_);
        session_.clear();
        bindings_.clear();
    }
}

bool PortalHotkey::bindAll(const std::map<int, Binding>& bindings) {
    const QString session = createSession(bindings);
    if (session.isEmpty()) {
        return false;
    }
    const QStringList bound = boundIds(session, bindings);
    for (const auto& [identifier, binding] : bindings) {
        // One missing id discards the new session, and the old session and its bindings stay in
        // place.
        if (!bound.contains(shortcutId(identifier))) {
            errorText_ = QStringLiteral("the desktop did not bind %1").arg(binding.trigger);
            closeSession(session);
            return false;
        }
    }
    closeSession(session_);
    session_ = session;
    bindings_ = bindings;
    errorText_.clear();
    return true;
}

// KDE Plasma 5.27 to 6.3 registers only the shortcuts passed to CreateSession, so they go
// there as well as to BindShortcuts.
QString PortalHotkey::createSession(const std::map<int, Binding>& bindings) {
    PortalRequest request(bus_, timeout_);
    const QVariantMap options{
        {QStringLiteral("session_handle_token"), PortalRequest::newToken()},
        {QStringLiteral("shortcuts"), QVariant::fromValue(shortcutList(bindings))}};
    const PortalRequest::Answer answer =
        request.call(SHORTCUTS_INTERFACE, QStringLiteral("CreateSession"), {}, options);
    const QString session = PortalRequest::sessionHandle(answer.results);
    // A reply without a session handle counts as a failure even when its response code is success.
    if (!answer.succeeded() || session.isEmpty()) {
        errorText_ = QStringLiteral("global shortcuts portal: %1")
                         .arg(answer.error.isEmpty() ? QStringLiteral("no session") : answer.error);
        return {};
    }
    return session;
}

// The ids the session holds: those BindShortcuts answers with, or, where it answers with
// an empty list (KDE Plasma 5.27), those ListShortcuts reports.
QStringList PortalHotkey::boundIds(const QString& session, const std::map<int, Binding>& bindings) {
    QStringList ids;
    PortalRequest bind(bus_, timeout_);
    const PortalRequest::Answer bound =
        bind.call(SHORTCUTS_INTERFACE, QStringLiteral("BindShortcuts"),
                  {QVariant::fromValue(QDBusObjectPath(session)),
                   QVariant::fromValue(shortcutList(bindings)), QString()},
                  {});
    for (const PortalShortcut& shortcut : PortalShortcut::listFrom(bound.results)) {
        ids << shortcut.id;
    }
    // A non-empty BindShortcuts answer is used as it is; only an empty one leads to the
    // ListShortcuts query.
    if (!ids.isEmpty()) {
        return ids;
    }
    PortalRequest list(bus_, timeout_);
    const PortalRequest::Answer listed =
        list.call(SHORTCUTS_INTERFACE, QStringLiteral("ListShortcuts"),
                  {QVariant::fromValue(QDBusObjectPath(session))}, {});
    for (const PortalShortcut& shortcut : PortalShortcut::listFrom(listed.results)) {
        ids << shortcut.id;
    }
    return ids;
}

void PortalHotkey::closeSession(const QString& session) {
    if (session.isEmpty()) {
        return;
    }
    const QDBusMessage close = QDBusMessage::createMethodCall(
        PortalRequest::portalService(), session, QStringLiteral("org.freedesktop.portal.Session"),
        QStringLiteral("Close"));
    // Blocks for up to timeout_, and the reply is not examined; callers clear or replace the
    // handle whatever its outcome.
    bus_.call(close, QDBus::Block, static_cast<int>(timeout_.count()));
}

void PortalHotkey::receiveActivation(const QDBusObjectPath& session, const QString& shortcut,
                                     qulonglong, const QVariantMap&) {
    // Activations of an older or foreign session, and ids without the prefix, are ignored.
    if (session.path() != session_ || !shortcut.startsWith(ID_PREFIX)) {
        return;
    }
    bool isNumber = false;
    // The rest after the prefix must parse as an int that is bound now: vorlinde-hotkey-7 calls
    // activate(7) only while 7 is in bindings_.
    const int identifier = shortcut.mid(ID_PREFIX.size()).toInt(&isNumber);
    if (isNumber && bindings_.count(identifier) != 0) {
        activate(identifier);
    }
}

QList<PortalShortcut> PortalHotkey::shortcutList(const std::map<int, Binding>& bindings) {
    QList<PortalShortcut> shortcuts;
    for (const auto& [identifier, binding] : bindings) {
        // Every shortcut carries the same description, with its own trigger sent as the preferred
        // one.
        shortcuts.append(PortalShortcut{
            PortalHotkey::shortcutId(identifier),
            {{QStringLiteral("description"), QStringLiteral("Vorlinde: read a barcode")},
             {QStringLiteral("preferred_trigger"), binding.trigger}}});
    }
    return shortcuts;
}

}  // namespace vorlinde
