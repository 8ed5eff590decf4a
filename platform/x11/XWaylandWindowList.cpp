/*
 * Serves the window list of an XWayland display by forwarding each call to an X11WindowList on a
 * connection this class opens and owns. open only hands out a list when an EWMH window manager
 * answers, so listing and activation always run through the manager's hints. The destructor drops
 * the inner list before closing the connection that list uses.
 */
#include "platform/x11/XWaylandWindowList.h"

#include "platform/x11/X11WindowList.h"

namespace vorlinde {

std::unique_ptr<XWaylandWindowList> XWaylandWindowList::open(const char* display) {
    if (display == nullptr || *display == '\0') {
        return nullptr;
    }
    Display* connection = XOpenDisplay(display);
    if (connection == nullptr) {
        return nullptr;
    }
    std::unique_ptr<XWaylandWindowList> list(new XWaylandWindowList(connection));
    if (!list->windows_->windowManagerRunning()) {
        // Dropping the list here runs the destructor, which closes the connection just opened.
        return nullptr;
    }
    return list;
}

XWaylandWindowList::XWaylandWindowList(Display* display)
    : display_(display), windows_(std::make_unique<X11WindowList>(display)) {}

XWaylandWindowList::~XWaylandWindowList() {
    // The inner list uses display_, so it goes first and the connection is closed last.
    windows_.reset();
    XCloseDisplay(display_);
}

std::vector<TopLevelWindow> XWaylandWindowList::topLevelWindows() {
    return windows_->topLevelWindows();
}

bool XWaylandWindowList::activate(std::uint64_t id) {
    return windows_->activate(id);
}

std::optional<std::uint64_t> XWaylandWindowList::activeWindow() {
    return windows_->activeWindow();
}

}  // namespace vorlinde
