// Qt before Xlib: Xlib's macros (Bool, Status) break Qt's headers.
#include <QCoreApplication>

#include "platform/x11/X11KeyEventSink.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <thread>

namespace vorlinde {
namespace {

constexpr std::chrono::milliseconds KEYBOARD_POLL_INTERVAL{20};

bool anyKeyDown(Display* display) {
    std::array<char, 32> keys{};
    XQueryKeymap(display, keys.data());
    return std::any_of(keys.begin(), keys.end(), [](char bits) { return bits != 0; });
}

}  // namespace

X11KeyEventSink::X11KeyEventSink(Display* display) : display_(display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    available_ = XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor) == True;
}

X11KeyEventSink::~X11KeyEventSink() {
    XSync(display_, False);
}

bool X11KeyEventSink::waitForReleasedKeys(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (anyKeyDown(display_)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(KEYBOARD_POLL_INTERVAL);
    }
    return true;
}

void X11KeyEventSink::postKeyEvent(const KeyEvent& event) {
    if (!available_ || event.scanCode == 0) {
        return;
    }
    const Bool press = (event.flags & KeyEvent::KEY_UP) == 0 ? True : False;
    XTestFakeKeyEvent(display_, event.scanCode, press, CurrentTime);
    XFlush(display_);
}

void X11KeyEventSink::processOwnKeyboardInput() {
    XSync(display_, False);
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

}  // namespace vorlinde
