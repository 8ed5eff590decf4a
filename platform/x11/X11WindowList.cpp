/*
 * Lists and activates top-level windows over one borrowed X connection. Each public call first
 * asks whether an EWMH window manager answers its check: if one does, the window list comes from
 * the manager's client list and activation is a request to the manager that is then polled for; if
 * none does, the list is the root window's children and activation maps, raises and focuses the
 * window directly. Every property is read through cardinalProperty, which yields an empty vector
 * on any failure or type mismatch, so callers only test for emptiness. The public calls and the
 * activation helpers open an X11ErrorTrap, so a window that vanishes mid-call leads to an empty or
 * false result.
 */
#include "platform/x11/X11WindowList.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/x11/X11ErrorTrap.h"

namespace vorlinde {
namespace {

// How long activation waits for the window manager to carry out the request.
constexpr std::chrono::milliseconds ACTIVATION_WAIT{1000};
// With the 1000 ms wait this means at most about 100 reads of the root's active-window property
// per activation.
constexpr std::chrono::milliseconds ACTIVATION_POLL_INTERVAL{10};

// Source indication of an activation request from a pager or taskbar: window managers
// carry those out unconditionally, as the user asked for them.
constexpr long SOURCE_PAGER = 2;

// ICCCM WM_STATE values: 1 is NormalState and 3 is IconicState; 0 (WithdrawnState) and anything
// else count as hidden.
constexpr long WM_STATE_NORMAL = 1;
constexpr long WM_STATE_ICONIC = 3;

// Each Latin-1 byte is the Unicode code point of the same value, so bytes below 0x80 pass through
// and the rest become two UTF-8 bytes; for example 0xE9 gives 0xC0|(233>>6) = 0xC3 and
// 0x80|(233&0x3F) = 0xA9.
std::string latin1ToUtf8(const unsigned char* text, unsigned long length) {
    std::string result;
    for (unsigned long k = 0; k < length; ++k) {
        const unsigned char c = text[k];
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

}  // namespace

X11WindowList::X11WindowList(Display* display)
    : display_(display), root_(DefaultRootWindow(display)) {}

std::vector<TopLevelWindow> X11WindowList::topLevelWindows() {
    X11ErrorTrap trap(display_);
    const std::optional<std::vector<Window>> managed = managedWindows();
    // Even with a manager running, an empty client list leaves managed empty, so the root's
    // children are listed instead.
    const std::vector<Window> windows = managed ? *managed : rootChildren();
    std::vector<TopLevelWindow> result;
    for (const Window window : windows) {
        // Panels and the desktop background are not windows a user would pick, so they never reach
        // the result.
        if (isDockOrDesktop(window)) {
            continue;
        }
        TopLevelWindow entry;
        entry.id = window;
        // WM_STATE is only trusted on the manager's own clients; root children are judged by their
        // map state.
        entry.visible = isShown(window, managed.has_value());
        entry.title = title(window);
        result.push_back(entry);
    }
    return result;
}

bool X11WindowList::activate(std::uint64_t id) {
    const auto window = static_cast<Window>(id);
    // The choice is made again on every call, so a manager that starts or quits between calls is
    // followed.
    return windowManagerRunning() ? askWindowManagerToActivate(window) : raiseAndFocus(window);
}

std::optional<std::uint64_t> X11WindowList::activeWindow() {
    if (!windowManagerRunning()) {
        return focusedTopLevelWindow();
    }
    X11ErrorTrap trap(display_);
    const std::vector<unsigned long> active =
        cardinalProperty(root_, atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    // An error here usually means the root property named a window that is already gone.
    if (active.empty() || active[0] == None || trap.errorOccurred()) {
        return std::nullopt;
    }
    return active[0];
}

// The focus may sit in a child of an application's window; the top-level window is the
// root's child above it.
std::optional<std::uint64_t> X11WindowList::focusedTopLevelWindow() {
    X11ErrorTrap trap(display_);
    Window window = None;
    int revertTo = 0;
    XGetInputFocus(display_, &window, &revertTo);
    // PointerRoot means the focus follows the pointer and names no window, and the root itself is
    // no application window.
    if (window == None || window == PointerRoot || window == root_) {
        return std::nullopt;
    }
    // Walks up one parent per XQueryTree until the parent is the root: focus in a child C of
    // window W whose parent is the root yields W.
    while (true) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &rootReturn, &parent, &children, &count) == 0) {
            return std::nullopt;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // A None parent ends the walk, so it cannot loop past the top of the tree.
        if (parent == root_ || parent == None) {
            break;
        }
        window = parent;
    }
    // A window destroyed during the walk leaves a chain that may name a stale id, so the whole
    // answer is dropped.
    if (trap.errorOccurred()) {
        return std::nullopt;
    }
    return window;
}

// The EWMH check: the root's _NET_SUPPORTING_WM_CHECK names a window, and that window must carry
// the same property naming itself.
bool X11WindowList::windowManagerRunning() {
    X11ErrorTrap trap(display_);
    const Atom check = atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> onRoot = cardinalProperty(root_, check, XA_WINDOW);
    if (onRoot.empty()) {
        return false;
    }
    // A manager that has gone leaves a stale property; its check window is gone too.
    const std::vector<unsigned long> onChild = cardinalProperty(onRoot[0], check, XA_WINDOW);
    // For example, the root names 0x400001 and 0x400001 names 0x400001, so the result is true; if
    // 0x400001 was destroyed, the read fails or returns nothing and the result is false.
    return !trap.errorOccurred() && !onChild.empty() && onChild[0] == onRoot[0];
}

// The window manager's clients, front-most first, or nothing without a manager.
std::optional<std::vector<Window>> X11WindowList::managedWindows() {
    if (!windowManagerRunning()) {
        return std::nullopt;
    }
    // EWMH orders _NET_CLIENT_LIST_STACKING from bottom to top, so it is reversed;
    // _NET_CLIENT_LIST is in mapping order and is used as given.
    std::vector<unsigned long> clients =
        cardinalProperty(root_, atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    if (clients.empty()) {
        clients = cardinalProperty(root_, atom("_NET_CLIENT_LIST"), XA_WINDOW);
        if (clients.empty()) {
            return std::nullopt;
        }
    } else {
        std::reverse(clients.begin(), clients.end());
    }
    return std::vector<Window>(clients.begin(), clients.end());
}

// Children of the root window, front-most first.
std::vector<Window> X11WindowList::rootChildren() {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) != 0 &&
        children != nullptr) {
        result.assign(children, children + count);
        XFree(children);
    }
    // XQueryTree reports children from bottom to top, so reversing puts the front-most first, as
    // in managedWindows.
    std::reverse(result.begin(), result.end());
    return result;
}

std::vector<unsigned long> X11WindowList::cardinalProperty(Window window, Atom property,
                                                           Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> result;
    // Asks for up to 65536 32-bit units, more than any window list here; format-32 data arrive in
    // client memory as an array of longs, which is why they are read as unsigned long.
    if (XGetWindowProperty(display_, window, property, 0, 65536, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        // A property of another type or format yields an empty result rather than misread data.
        if (actualType == type && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            result.assign(values, values + count);
        }
        XFree(data);
    }
    return result;
}

// The UTF-8 title: _NET_WM_NAME, else WM_NAME in whatever encoding it was set.
std::string X11WindowList::title(Window window) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom utf8 = atom("UTF8_STRING");
    std::string result;
    if (XGetWindowProperty(display_, window, atom("_NET_WM_NAME"), 0, 65536, False, utf8,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (actualType == utf8 && format == 8) {
            result.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
        // An empty _NET_WM_NAME counts as missing, so the legacy WM_NAME is tried next.
        if (!result.empty()) {
            return result;
        }
    }
    XTextProperty name{};
    // A window without WM_NAME gets an empty title.
    if (XGetWMName(display_, window, &name) == 0 || name.value == nullptr) {
        return result;
    }
    // ICCCM defines the STRING type as Latin-1.
    if (name.encoding == XA_STRING) {
        result = latin1ToUtf8(name.value, name.nitems);
    } else if (name.encoding == utf8) {
        result.assign(reinterpret_cast<const char*>(name.value), name.nitems);
    } else {
        char** list = nullptr;
        int items = 0;
        // Xutf8TextPropertyToTextList returns Success, or a positive count of characters it could
        // not convert, and negative codes only on failure, so a partly converted title is still
        // kept.
        if (Xutf8TextPropertyToTextList(display_, &name, &list, &items) >= Success &&
            list != nullptr) {
            if (items > 0) {
                // Only the first string of the list is used as the title.
                result = list[0];
            }
            XFreeStringList(list);
        }
    }
    XFree(name.value);
    return result;
}

bool X11WindowList::isDockOrDesktop(Window window) {
    const std::vector<unsigned long> types =
        cardinalProperty(window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
    const Atom dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    const Atom desktop = atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    // A window may list several types; one dock or desktop type among them is enough to leave it
    // out.
    return std::any_of(types.begin(), types.end(),
                       [&](unsigned long type) { return type == dock || type == desktop; });
}

// Shown on the screen or minimised; withdrawn and never-mapped windows are hidden.
bool X11WindowList::isShown(Window window, bool managed) {
    if (managed) {
        const Atom wmState = atom("WM_STATE");
        const std::vector<unsigned long> state = cardinalProperty(window, wmState, wmState);
        if (!state.empty()) {
            // The property's type is the WM_STATE atom itself, which is why it is passed twice.
            return state[0] == WM_STATE_NORMAL || state[0] == WM_STATE_ICONIC;
        }
    }
    XWindowAttributes attributes{};
    // IsViewable needs the window and all its ancestors mapped, so an iconified window without
    // WM_STATE counts as hidden.
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool X11WindowList::askWindowManagerToActivate(Window window) {
    X11ErrorTrap trap(display_);
    XWindowAttributes attributes{};
    // Querying the attributes first turns an unknown or vanished id into false before any message
    // is sent.
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || trap.errorOccurred()) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    // l[0] is the source indication and l[1] the user timestamp of the EWMH _NET_ACTIVE_WINDOW
    // message; the target travels in the event's window field.
    event.xclient.data.l[0] = SOURCE_PAGER;
    event.xclient.data.l[1] = CurrentTime;
    // EWMH requires the message to be sent to the root with these masks, so that the manager,
    // which redirects the root's substructure, receives it.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    if (trap.errorOccurred()) {
        return false;
    }
    // Give the manager time to bring the window forward before keys are typed into it.
    const Atom active = atom("_NET_ACTIVE_WINDOW");
    const auto deadline = std::chrono::steady_clock::now() + ACTIVATION_WAIT;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<unsigned long> current = cardinalProperty(root_, active, XA_WINDOW);
        if (!current.empty() && current[0] == window) {
            return true;
        }
        std::this_thread::sleep_for(ACTIVATION_POLL_INTERVAL);
    }
    // Past the deadline the request is taken as sent, and only an X error makes the result false.
    return !trap.errorOccurred();
}

bool X11WindowList::raiseAndFocus(Window window) {
    X11ErrorTrap trap(display_);
    // XMapRaised maps a window that is not mapped and puts it on top; RevertToParent hands the
    // focus to the parent if the window goes away.
    XMapRaised(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    return !trap.errorOccurred();
}

Atom X11WindowList::atom(const char* name) {
    // With only_if_exists False the atom is created when missing, so the result is never None;
    // each call costs a round trip to the server.
    return XInternAtom(display_, name, False);
}

}  // namespace vorlinde
