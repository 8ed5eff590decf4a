/*
 * Gives the window tests plain top-level windows with titles, a poll that waits for a condition
 * with a time limit, and the window the window manager reports as active. Every helper works
 * directly on the display the caller passes in. create syncs before it returns, so the window
 * already exists on the server when later requests use it.
 */
#include "TestWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <thread>

namespace vorlinde {

Window TestWindows::create(Display* display, const std::string& title, bool mapped) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 200, 100,
                                              0, 0, WhitePixel(display, 0));
    if (!title.empty()) {
        // _NET_WM_NAME holds UTF-8 in 8-bit format, so the length is title.size() in bytes.
        // WM_NAME is set as well for readers of the older property.
        const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, bytes,
                        static_cast<int>(title.size()));
        XStoreName(display, window, title.c_str());
    }
    if (mapped) {
        XMapWindow(display, window);
    }
    XSync(display, False);
    return window;
}

bool TestWindows::waitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is evaluated at least once even with a zero limit. After that it is polled
    // every 20 ms until it holds or the deadline has passed.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

Window TestWindows::activeWindow(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Window result = 0;
    // Reads one 32-bit WINDOW item from the root window. Xlib hands format-32 data back as longs,
    // which is why the value is read as unsigned long. Without a window manager the property is
    // absent and the result stays 0.
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32) {
            result = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return result;
}

}  // namespace vorlinde
