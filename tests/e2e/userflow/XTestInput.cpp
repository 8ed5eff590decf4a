/*
 * Fakes pointer and keyboard input through the XTest extension, on a display connection of its
 * own. After each event, XSync and a 30 ms sleep give the server time to take it and the receiving
 * program time to react before the next event. Clicks, drags, key combinations and typing are all
 * built from moveTo and the private key step. keyFor looks up keycodes from keysyms again on every
 * call.
 */
#include "XTestInput.h"

#include "platform/x11/X11KeysymLookup.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace vorlinde {
namespace {

constexpr std::chrono::milliseconds kEventPause{30};
constexpr int kDragSteps = 12;

}  // namespace

XTestInput::XTestInput(const std::string& displayName)
    : display_(XOpenDisplay(displayName.c_str())) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Without XTest the connection is closed and display_ stays null, so ready() reports false;
    // the other calls use display_ without checking it, so callers test ready() first.
    if (display_ != nullptr &&
        !XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestInput::~XTestInput() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void XTestInput::moveTo(QPoint screenPoint) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screenPoint.x(), screenPoint.y(),
                         CurrentTime);
    XSync(display_, False);
    pause();
}

void XTestInput::click(QPoint screenPoint) {
    moveTo(screenPoint);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XSync(display_, False);
    pause();
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
    pause();
}

void XTestInput::drag(QPoint from, QPoint to) {
    moveTo(from);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XSync(display_, False);
    pause();
    for (int step = 1; step <= kDragSteps; ++step) {
        // Each coordinate of the divided point is rounded. With from (0,0) and to (100,0), step 1
        // lands at x 8 (100/12), step 5 at x 42 (500/12) and step 12 exactly at x 100.
        moveTo(from + (to - from) * step / kDragSteps);
    }
    // The last position once more: the release must find the pointer at rest there.
    moveTo(to);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
    pause();
}

void XTestInput::pressCombination(const std::vector<std::string>& keysymNames) {
    std::vector<unsigned int> keycodes;
    for (const std::string& name : keysymNames) {
        // Every name is turned into a keycode before any key goes down, so the presses follow one
        // another with no server lookups in between.
        keycodes.push_back(keyFor(XStringToKeysym(name.c_str())).keycode);
    }
    for (unsigned int keycode : keycodes) {
        key(keycode, true);
    }
    // Keys are released in reverse order, so the modifiers named first stay held until the last
    // key is up. Control_L, w goes down as Control then w, and up as w then Control.
    for (auto it = keycodes.rbegin(); it != keycodes.rend(); ++it) {
        key(*it, false);
    }
}

void XTestInput::typeText(const QString& text) {
    const unsigned int shift = keyFor(XK_Shift_L).keycode;
    for (const QChar character : text) {
        // Latin-1 characters have keysyms equal to their code.
        const Key found = keyFor(character.unicode());
        if (found.shifted) {
            key(shift, true);
        }
        key(found.keycode, true);
        key(found.keycode, false);
        if (found.shifted) {
            key(shift, false);
        }
    }
}

XTestInput::Key XTestInput::keyFor(unsigned long keysym) const {
    // Unshifted or with Shift: the characters typed need no other level.
    const X11KeysymLookup::Key found = X11KeysymLookup::find(display_, keysym, 2);
    // Level 0 is typed plain and level 1 with Shift, so only a level of 1 sets shifted.
    return {found.keycode, found.level == 1};
}

void XTestInput::key(unsigned int keycode, bool down) {
    XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
    XSync(display_, False);
    pause();
}

void XTestInput::pause() const {
    std::this_thread::sleep_for(kEventPause);
}

}  // namespace vorlinde
