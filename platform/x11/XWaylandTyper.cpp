/*
 * Types text into an XWayland program with XTest over a connection of its own. A call turns the
 * text into keysyms and sends nothing unless an X window holds the focus. Then, for each keysym,
 * it reads the keymap again, looks for the keysym on an unshifted or Shift level, and if it finds
 * none maps the keysym onto a keycode that has no keysyms. Those borrowed keycodes collect in
 * borrowed_ and are emptied once after the whole text, whether it was all typed or broke off. Each
 * call to type replaces errorText_ or clears it.
 */
#include "platform/x11/XWaylandTyper.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/wayland/KeysymText.h"

namespace vorlinde {
namespace {

// The program reads a borrowed key's new meaning when the key event comes; the key keeps
// it a while after the text, or a slow program would read the restored, empty key.
constexpr std::chrono::milliseconds BORROWED_KEY_GRACE{150};

// Where a keysym sits: the keycode, and whether Shift must be held.
struct KeyPlace {
    KeyCode code = 0;
    bool shifted = false;
};

// The keymap as it is now: the keysyms of each keycode from `first` on, `perCode` each.
struct Keymap {
    int first = 0;
    int perCode = 0;
    std::vector<KeySym> keysyms;

    // perCode is 0 when no mapping was read; last() is then first - 1, so every loop over the
    // codes is empty.
    int last() const { return perCode == 0 ? first - 1 : first + keycodeCount() - 1; }
    int keycodeCount() const { return static_cast<int>(keysyms.size()) / perCode; }
    // Each keycode has perCode consecutive keysyms; with first 8 and perCode 7, keycode 10 starts
    // at index 14.
    const KeySym* of(int code) const { return keysyms.data() + (code - first) * perCode; }
};

// Reads the mapping for the server's whole keycode range; a failed read leaves perCode 0 and no
// keysyms.
Keymap keymapNow(Display* display) {
    Keymap keymap;
    int last = 0;
    XDisplayKeycodes(display, &keymap.first, &last);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(keymap.first),
                                      last - keymap.first + 1, &keymap.perCode);
    if (map == nullptr) {
        keymap.perCode = 0;
        return keymap;
    }
    keymap.keysyms.assign(
        map, map + static_cast<std::ptrdiff_t>(last - keymap.first + 1) * keymap.perCode);
    XFree(map);
    return keymap;
}

// Where the keymap has the keysym: unshifted or with Shift.
std::optional<KeyPlace> findKey(const Keymap& keymap, KeySym keysym) {
    for (int code = keymap.first; code <= keymap.last(); ++code) {
        const KeySym* syms = keymap.of(code);
        // Only level 0 (plain) and level 1 (Shift) are used; level < perCode guards keymaps with a
        // single column.
        for (int level = 0; level < keymap.perCode && level < 2; ++level) {
            if (syms[level] == keysym) {
                return KeyPlace{static_cast<KeyCode>(code), level == 1};
            }
        }
    }
    return std::nullopt;
}

// A key without any keysym, from the top of the range down; 0 when there is none.
KeyCode emptyKey(const Keymap& keymap) {
    // A keycode counts as empty only when every one of its perCode keysyms is NoSymbol.
    for (int code = keymap.last(); code >= keymap.first; --code) {
        const KeySym* syms = keymap.of(code);
        if (std::all_of(syms, syms + keymap.perCode, [](KeySym sym) { return sym == NoSymbol; })) {
            return static_cast<KeyCode>(code);
        }
    }
    // X keycodes start at 8 at the lowest, so 0 can never be a real key.
    return 0;
}

void pressAndRelease(Display* display, KeyCode code) {
    // Both events carry CurrentTime, so the server plays them without delay.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
}

}  // namespace

std::unique_ptr<XWaylandTyper> XWaylandTyper::open(const char* display) {
    // A null or empty name returns early, so XOpenDisplay never falls back to the DISPLAY
    // variable.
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
    // The connection is closed before returning null when XTest is missing.
    if (!XTestQueryExtension(connection, &event, &error, &major, &minor)) {
        XCloseDisplay(connection);
        return nullptr;
    }
    // The constructor is private, which is why make_unique cannot be used.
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
    // Checked before any key goes out, so a Wayland window with the focus receives nothing.
    if (!x11WindowFocused()) {
        errorText_ = QStringLiteral("no X11 window has the keyboard focus");
        return Result::NotAvailable;
    }
    bool anySent = false;
    bool complete = true;
    // The first keysym that cannot be placed stops the loop; the keysyms before it have already
    // been typed.
    for (const std::uint32_t keysym : *keysyms) {
        if (!typeKeysym(keysym)) {
            complete = false;
            break;
        }
        anySent = true;
    }
    // Runs on both outcomes, so no borrowed key keeps its temporary keysym.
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
    // Read for each keysym, so a key borrowed earlier in the same text is found again: in "ßß" the
    // second ß uses the key the first one borrowed.
    const Keymap keymap = keymapNow(display_);
    std::optional<KeyPlace> place = findKey(keymap, keysym);
    if (!place) {
        const KeyCode spare = emptyKey(keymap);
        if (spare == 0) {
            return false;
        }
        borrowKey(spare, keysym);
        place = KeyPlace{spare, false};
    }
    // Shift_L is looked up on every keysym, shifted or not.
    const std::optional<KeyPlace> shift = findKey(keymap, XK_Shift_L);
    // A keysym that needs Shift, in a keymap without Shift_L, counts as untypable and breaks the
    // text off.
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
    // The server has handled these events before the keymap is read or changed for the next
    // keysym.
    XSync(display_, False);
    return true;
}

// Gives `code` the keysym on both levels until returnBorrowedKeys().
void XWaylandTyper::borrowKey(unsigned char code, unsigned long keysym) {
    KeySym both[2] = {keysym, keysym};
    // The keysym is set on both levels, so the key gives it whether or not Shift is down; this is
    // one keycode with two keysyms.
    XChangeKeyboardMapping(display_, code, 2, both, 1);
    XSync(display_, False);
    borrowed_.push_back(code);
}

void XWaylandTyper::returnBorrowedKeys() {
    if (borrowed_.empty()) {
        return;
    }
    // One pause for the whole text, and only when a key was borrowed.
    std::this_thread::sleep_for(BORROWED_KEY_GRACE);
    for (const unsigned char code : borrowed_) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        // The keys go back to NoSymbol, the empty state in which emptyKey found them.
        XChangeKeyboardMapping(display_, code, 2, none, 1);
    }
    XSync(display_, False);
    borrowed_.clear();
}

}  // namespace vorlinde
