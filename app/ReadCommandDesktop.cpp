// Qt before Xlib: Xlib's macros (Bool, Status) break Qt's headers.
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include "app/ReadCommandDesktop.h"

#include <chrono>

#include "app/logic/SendKeysInterpreter.h"
#include "app/logic/TargetWindowActivator.h"
#include "platform/x11/X11KeyEventSink.h"
#include "platform/x11/X11KeyboardLayout.h"
#include "platform/x11/X11WindowList.h"

namespace vorlinde {
namespace {

// The hotkey is normally let go long before the user chooses a target; this only guards
// against typing while a key is still down.
constexpr std::chrono::seconds KEY_RELEASE_WAIT{5};

// Opens a separate connection to the display Qt is using, found through its display string.
// Without a Qt application, or off X11, it falls back to XOpenDisplay(nullptr), which uses the
// DISPLAY environment variable. The result may be null.
Display* openQtDisplay() {
    if (auto* x11 = qGuiApp != nullptr
                        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
        x11 != nullptr && x11->display() != nullptr) {
        return XOpenDisplay(XDisplayString(x11->display()));
    }
    return XOpenDisplay(nullptr);
}

}  // namespace

ReadCommandDesktop::ReadCommandDesktop() : display_(openQtDisplay()) {
    // The window list exists only when there is a display; every other method checks for this.
    if (display_ != nullptr) {
        windows_ = std::make_unique<X11WindowList>(display_);
    }
}

ReadCommandDesktop::~ReadCommandDesktop() {
    // The window list is released before the display closes, because it was built on that
    // connection.
    windows_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::vector<TopLevelWindow> ReadCommandDesktop::topLevelWindows() {
    // Without a display the list is empty, and ActivateTargetWindow below returns false.
    return windows_ ? windows_->topLevelWindows() : std::vector<TopLevelWindow>{};
}

bool ReadCommandDesktop::ActivateTargetWindow(const std::string& title) {
    return windows_ && TargetWindowActivator::ActivateTargetWindow(*windows_, title);
}

void ReadCommandDesktop::TypeText(const std::string& text) {
    // Without a display the text is dropped silently.
    if (display_ == nullptr) {
        return;
    }
    X11KeyEventSink sink(display_);
    // Waits at most KEY_RELEASE_WAIT for held keys to be let go, then types anyway.
    sink.waitForReleasedKeys(KEY_RELEASE_WAIT);
    X11KeyboardLayout layout(display_);
    // The interpreter's problems appear in an information box with no parent, captioned with the
    // interpreter's own caption.
    SendKeysInterpreter interpreter(layout, sink, [](std::string_view message) {
        QMessageBox::information(nullptr, QString::fromLatin1(SendKeysInterpreter::MESSAGE_CAPTION),
                                 QString::fromLatin1(message));
    });
    interpreter.TypeText(text, false);
}

}  // namespace vorlinde
