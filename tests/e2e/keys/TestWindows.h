#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>

namespace vorlinde {

// Plain X windows for the window-list tests, and waiting for the server to catch up.
class TestWindows {
  public:
    // A top-level window with the title as _NET_WM_NAME and WM_NAME (none when empty).
    static Window create(Display* display, const std::string& title, bool mapped);

    // Polls `condition` until it holds or `limit` has passed.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The window the window manager reports as active, or 0.
    static Window activeWindow(Display* display);
};

}  // namespace vorlinde
