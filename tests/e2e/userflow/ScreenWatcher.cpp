/*
 * Watches the screen through one Xlib connection that lives as long as the object, with display_
 * null when opening fails. Each query lists top-level windows with X11WindowList and works under
 * an X11ErrorTrap, since a window may vanish between requests. Lookups by title take the first
 * visible top-level window whose title matches exactly.
 */
#include "ScreenWatcher.h"

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11WindowList.h"

// Xlib last: its macros collide with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vorlinde {

ScreenWatcher::ScreenWatcher(const std::string& displayName)
    : display_(XOpenDisplay(displayName.c_str())) {}

ScreenWatcher::~ScreenWatcher() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

// The window's size comes from its attributes and its position from originOf; the result is an
// empty rectangle when no such window is found or a request fails.
QRect ScreenWatcher::windowWithTitle(const QString& title) {
    // The window may close between two requests.
    X11ErrorTrap trap(display_);
    X11WindowList windows(display_);
    for (const TopLevelWindow& window : windows.topLevelWindows()) {
        if (!window.visible || QString::fromStdString(window.title) != title) {
            continue;
        }
        XWindowAttributes attributes{};
        const std::optional<QPoint> origin = originOf(window.id);
        if (origin && XGetWindowAttributes(display_, window.id, &attributes) != 0 &&
            !trap.errorOccurred()) {
            return QRect(*origin, QSize(attributes.width, attributes.height));
        }
    }
    return {};
}

bool ScreenWatcher::requestClose(const QString& title) {
    X11ErrorTrap trap(display_);
    X11WindowList windows(display_);
    for (const TopLevelWindow& window : windows.topLevelWindows()) {
        if (!window.visible || QString::fromStdString(window.title) != title) {
            continue;
        }
        // The WM_DELETE_WINDOW message under WM_PROTOCOLS that a window manager sends when the
        // close box is clicked; only the first matching window gets it.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(window.id);
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, static_cast<Window>(window.id), False, NoEventMask, &event);
        // The message is flushed to the server without waiting for any reply.
        XFlush(display_);
        return !trap.errorOccurred();
    }
    return false;
}

QString ScreenWatcher::activeWindowTitle() {
    X11ErrorTrap trap(display_);
    X11WindowList windows(display_);
    const std::optional<std::uint64_t> active = windows.activeWindow();
    for (const TopLevelWindow& window : windows.topLevelWindows()) {
        // Without an active window, nothing matches and the title is empty.
        if (active && window.id == *active) {
            return QString::fromStdString(window.title);
        }
    }
    return {};
}

std::optional<QPoint> ScreenWatcher::originOf(unsigned long window) {
    X11ErrorTrap trap(display_);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The window's point (0, 0) on the root window is its top-left corner on screen; child is not
    // used.
    if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                              &child) == 0 ||
        trap.errorOccurred()) {
        return std::nullopt;
    }
    return QPoint(x, y);
}

bool ScreenWatcher::shows(const QImage& picture, const QRect& where) {
    // The area must have exactly the picture's size.
    if (where.isEmpty() || where.size() != picture.size()) {
        return false;
    }
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), where.x(), where.y(),
                             static_cast<unsigned>(where.width()),
                             static_cast<unsigned>(where.height()), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        return false;
    }
    bool same = true;
    for (int y = 0; y < picture.height() && same; ++y) {
        for (int x = 0; x < picture.width() && same; ++x) {
            // Only the low 24 bits are compared, so QImage's alpha byte does not count: 0xFFFFFFFF
            // and 0x00FFFFFF both become 0xFFFFFF. The loops stop at the first pixel that differs.
            same = (XGetPixel(shot, x, y) & 0xFFFFFFU) == (picture.pixel(x, y) & 0xFFFFFFU);
        }
    }
    XDestroyImage(shot);
    return same;
}

}  // namespace vorlinde
