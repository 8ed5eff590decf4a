#include "app/TextSender.h"

#include <chrono>
#include <memory>
#include <utility>

#include "app/logic/RunningApplications.h"
#include "app/logic/SendKeysInterpreter.h"
#include "app/logic/TargetWindowActivator.h"
#include "platform/KeyEventSink.h"
#include "platform/KeyboardLayout.h"
#include "platform/PlatformServices.h"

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
    return windows != nullptr ? windows->topLevelWindows() : std::vector<TopLevelWindow>{};
}

bool TextSender::activateTargetWindow(const std::string& title) {
    WindowList* windows = platform_.windowList();
    if (windows == nullptr) {
        return false;
    }
    const std::optional<TopLevelWindow> previous = previousWindow();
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
    return previous_.findIn(topLevelWindows());
}

bool TextSender::activatePreviousWindow() {
    WindowList* windows = platform_.windowList();
    const std::optional<TopLevelWindow> previous = previousWindow();
    return windows != nullptr && previous && windows->activate(previous->id);
}

void TextSender::typeText(const std::string& text) {
    KeyEventSink* sink = platform_.keyEventSink();
    if (sink == nullptr) {
        return;
    }
    sink->waitForReleasedKeys(KEY_RELEASE_WAIT);
    const std::unique_ptr<KeyboardLayout> layout = platform_.currentKeyboardLayout();
    if (!layout) {
        return;
    }
    SendKeysInterpreter interpreter(*layout, *sink, showMessage_);
    interpreter.typeText(text, false);
}

}  // namespace vorlinde
