#include "platform/x11/XWaylandTyper.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/wayland/KeysymText.h"

namespace vorlinde {
namespace {

// The program reads a borrowed key's new meaning when the key event comes; the key keeps
// it a while after the text, or a slow program would read the restored, empty key.
constexpr std::chrono::milliseconds BORROWED_KEY_GRACE{150};

struct KeyPlace {
    KeyCode code = 0;
    bool shifted = false;
};

// Where the keymap as it is now has the keysym: unshifted or with Shift.
std::optional<KeyPlace> findKey(Display* display, KeySym keysym) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (map == nullptr) {
        return std::nullopt;
    }
    std::optional<KeyPlace> place;
    for (int code = first; code <= last && !place; ++code) {
        const KeySym* syms = map + (code - first) * perCode;
        for (int level = 0; level < perCode && level < 2; ++level) {
            if (syms[level] == keysym) {
                place = KeyPlace{static_cast<KeyCode>(code), level == 1};
                break;
            }
        }
    }
    XFree(map);
    return place;
}

void pressAndRelease(Display* display, KeyCode code) {
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
}

}  // namespace

std::unique_ptr<XWaylandTyper> XWaylandTyper::open(const char* display) {
    if (display == nullptr || *display == '\0') {
        return nullptr;
    }
    Display* connection = XOpenDisplay(display);
    if (connection == nullptr) {
        return nullptr;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(connection, &event, &error, &major, &minor)) {
        XCloseDisplay(connection);
        return nullptr;
    }
    return std::unique_ptr<XWaylandTyper>(new XWaylandTyper(connection));
}

XWaylandTyper::XWaylandTyper(Display* display) : display_(display) {}

XWaylandTyper::~XWaylandTyper() {
    XCloseDisplay(display_);
}

TextTyper::Result XWaylandTyper::type(const QString& text) {
    const auto keysyms = KeysymText::fromText(text);
    if (!keysyms) {
        errorText_ = QStringLiteral("the text holds control characters that no key types");
        return Result::NotAvailable;
    }
    if (!x11WindowFocused()) {
        errorText_ = QStringLiteral("no X11 window has the keyboard focus");
        return Result::NotAvailable;
    }
    bool anySent = false;
    bool complete = true;
    for (const std::uint32_t keysym : *keysyms) {
        if (!typeKeysym(keysym)) {
            complete = false;
            break;
        }
        anySent = true;
    }
    returnBorrowedKeys();
    if (!complete) {
        errorText_ = QStringLiteral("XWayland has no free key for a character of the text");
        return anySent ? Result::BrokeOff : Result::NotAvailable;
    }
    errorText_.clear();
    return Result::Typed;
}

// XWayland keeps the focus on None (or the root) while a Wayland window has it.
bool XWaylandTyper::x11WindowFocused() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus != None && focus != PointerRoot && focus != DefaultRootWindow(display_);
}

bool XWaylandTyper::typeKeysym(unsigned long keysym) {
    std::optional<KeyPlace> place = findKey(display_, keysym);
    if (!place) {
        const KeyCode spare = borrowSpareKey(keysym);
        if (spare == 0) {
            return false;
        }
        place = KeyPlace{spare, false};
    }
    const std::optional<KeyPlace> shift = findKey(display_, XK_Shift_L);
    if (place->shifted && !shift) {
        return false;
    }
    if (place->shifted) {
        XTestFakeKeyEvent(display_, shift->code, True, CurrentTime);
    }
    pressAndRelease(display_, place->code);
    if (place->shifted) {
        XTestFakeKeyEvent(display_, shift->code, False, CurrentTime);
    }
    XSync(display_, False);
    return true;
}

// A key without any keysym, from the top of the range down, given `keysym` on both levels.
unsigned char XWaylandTyper::borrowSpareKey(unsigned long keysym) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display_, &first, &last);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (map == nullptr) {
        return 0;
    }
    KeyCode spare = 0;
    for (int code = last; code >= first && spare == 0; --code) {
        const KeySym* syms = map + (code - first) * perCode;
        bool empty = true;
        for (int level = 0; level < perCode; ++level) {
            empty = empty && syms[level] == NoSymbol;
        }
        if (empty) {
            spare = static_cast<KeyCode>(code);
        }
    }
    XFree(map);
    if (spare == 0) {
        return 0;
    }
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, spare, 2, both, 1);
    XSync(display_, False);
    borrowed_.push_back(spare);
    return spare;
}

void XWaylandTyper::returnBorrowedKeys() {
    if (borrowed_.empty()) {
        return;
    }
    std::this_thread::sleep_for(BORROWED_KEY_GRACE);
    for (const unsigned char code : borrowed_) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display_, code, 2, none, 1);
    }
    XSync(display_, False);
    borrowed_.clear();
}

}  // namespace vorlinde
