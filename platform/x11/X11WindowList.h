#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/WindowList.h"

namespace vorlinde {

// Top-level windows of an X server. With a window manager the list is its client list
// (front-most first) and activation is asked of the manager; without one the list is the
// root window's children and activation raises the window and gives it the focus.
// Windows may vanish at any moment; the errors that follow are caught.
class X11WindowList : public WindowList {
  public:
    explicit X11WindowList(Display* display);

    std::vector<TopLevelWindow> topLevelWindows() override;
    bool activate(std::uint64_t id) override;
    // With a window manager its _NET_ACTIVE_WINDOW; without one the top-level window that
    // holds the input focus.
    std::optional<std::uint64_t> activeWindow() override;

    // True when an EWMH window manager runs on the screen.
    bool windowManagerRunning();

  private:
    std::optional<std::vector<Window>> managedWindows();
    std::vector<Window> rootChildren();
    std::optional<std::uint64_t> focusedTopLevelWindow();
    std::vector<unsigned long> cardinalProperty(Window window, Atom property, Atom type);
    std::string title(Window window);
    bool isDockOrDesktop(Window window);
    bool isShown(Window window, bool managed);
    bool askWindowManagerToActivate(Window window);
    bool raiseAndFocus(Window window);
    Atom atom(const char* name);

    Display* display_;
    Window root_;
};

}  // namespace vorlinde
