#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/WindowList.h"

struct _XDisplay;

namespace vorlinde {

class X11WindowList;

// The X11 programs of a Wayland session, which run on XWayland: they can still be listed
// and activated through the window manager's EWMH hints, while Wayland-native windows are
// invisible to X. Holds a connection of its own to the XWayland display.
class XWaylandWindowList : public WindowList {
  public:
    // The list on the X display named `display` (DISPLAY's form, ":0"); null when there is
    // no such display or no window manager serves it, where the list would be meaningless.
    static std::unique_ptr<XWaylandWindowList> open(const char* display);
    ~XWaylandWindowList() override;
    XWaylandWindowList(const XWaylandWindowList&) = delete;
    XWaylandWindowList& operator=(const XWaylandWindowList&) = delete;

    std::vector<TopLevelWindow> topLevelWindows() override;
    bool activate(std::uint64_t id) override;
    std::optional<std::uint64_t> activeWindow() override;

  private:
    explicit XWaylandWindowList(_XDisplay* display);

    _XDisplay* display_;
    std::unique_ptr<X11WindowList> windows_;
};

}  // namespace vorlinde
