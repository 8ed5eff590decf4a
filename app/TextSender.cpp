/*
 * Carries out the last step of a read along one of two paths chosen by the platform. Where the
 * desktop types text itself (textDelivery), the only target is the "came from" entry: activating
 * it hides Vorlinde's windows and waits for the focus to return, and typing goes through that
 * delivery. Otherwise the window list activates windows and a key event sink, driven by
 * SendKeysInterpreter with the current keyboard layout, types the keys. recordPreviousWindow()
 * must run as a capture starts so that previousWindow() can later find the window in the current
 * list.
 */
#include "app/TextSender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/logic/RunningApplications.h"
#include "app/logic/SendKeysInterpreter.h"
#include "app/logic/TargetWindowActivator.h"
#include "platform/KeyEventSink.h"
#include "platform/KeyboardLayout.h"
#include "platform/PlatformServices.h"
#include "platform/TextDelivery.h"

namespace vorlinde {
namespace {

// The hotkey is normally let go long before the user chooses a target; this only guards
// against typing while a key is still down.
constexpr std::chrono::seconds KEY_RELEASE_WAIT{5};

}  // namespace

TextSender::TextSender(PlatformServices& platform, MessageHandler showMessage)
    : platform_(platform), showMessage_(std::move(showMessage)) {}

std::vector<TopLevelWindow> TextSender::topLevelWindows() {
    WindowList* windows = platform_.windowList();
    std::vector<TopLevelWindow> listed =
        windows != nullptr ? windows->topLevelWindows() : std::vector<TopLevelWindow>{};
    if (platform_.textDelivery() != nullptr) {
        // The entry goes first, so it heads the running applications.
        listed.insert(listed.begin(), cameFromEntry());
    }
    return listed;
}

TopLevelWindow TextSender::cameFromEntry() {
    // Id 0: the entry is matched by its title and never activated through a window list.
    return TopLevelWindow{0, CAME_FROM_TITLE, true};
}

bool TextSender::returnToPreviousWindow() {
    // Hiding every visible top-level window lets the desktop give the focus back to the window
    // that had it before.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->hide();
        }
    }
    QElapsedTimer waited;
    waited.start();
    // Events are processed for the whole fixed wait so that the hiding takes effect; the result is
    // true whatever the desktop did, since nothing here can check it.
    while (waited.elapsed() < FOCUS_RETURN_MILLISECONDS) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

bool TextSender::activateTargetWindow(const std::string& title) {
    if (platform_.textDelivery() != nullptr &&
        RunningApplications::standsFor(title, cameFromEntry())) {
        return returnToPreviousWindow();
    }
    WindowList* windows = platform_.windowList();
    if (windows == nullptr) {
        return false;
    }
    const std::optional<TopLevelWindow> previous = previousWindow();
    // Preferring the recorded window makes a title shared by several windows still bring back the
    // very one the user came from.
    if (previous && RunningApplications::standsFor(title, *previous)) {
        return windows->activate(previous->id);
    }
    return TargetWindowActivator::activateTargetWindow(*windows, title);
}

void TextSender::recordPreviousWindow(std::span<const std::uint64_t> ownWindows) {
    if (WindowList* windows = platform_.windowList()) {
        previous_.record(*windows, ownWindows);
    }
}

std::optional<TopLevelWindow> TextSender::previousWindow() {
    if (platform_.textDelivery() != nullptr) {
        return cameFromEntry();
    }
    // Looked up in the list as it is now, so a window closed since the capture gives none.
    return previous_.findIn(topLevelWindows());
}

bool TextSender::activatePreviousWindow() {
    if (platform_.textDelivery() != nullptr) {
        return returnToPreviousWindow();
    }
    WindowList* windows = platform_.windowList();
    const std::optional<TopLevelWindow> previous = previousWindow();
    return windows != nullptr && previous && windows->activate(previous->id);
}

void TextSender::typeText(const std::string& text) {
    if (TextDelivery* delivery = platform_.textDelivery()) {
        const TextDelivery::Outcome outcome =
            delivery->type(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        // Anything but Typed counts as failure, and its reason goes into the exception text.
        if (outcome.delivery != TextDelivery::Delivery::Typed) {
            throw std::runtime_error(QStringLiteral("The text could not be typed (%1).")
                                         .arg(outcome.reason)
                                         .toStdString());
        }
        return;
    }
    KeyEventSink* sink = platform_.keyEventSink();
    if (sink == nullptr) {
        // Without a sink or a layout nothing is typed and no error is raised.
        return;
    }
    // Waits up to 5 seconds for held keys, such as the hotkey, to be released, so they do not
    // combine with the typed keys.
    sink->waitForReleasedKeys(KEY_RELEASE_WAIT);
    const std::unique_ptr<KeyboardLayout> layout = platform_.currentKeyboardLayout();
    if (!layout) {
        return;
    }
    SendKeysInterpreter interpreter(*layout, *sink, showMessage_);
    interpreter.typeText(text, false);
}

}  // namespace vorlinde
