#pragma once

#include <string>

namespace vorlinde {

// The kind of desktop session the program runs in, read from the variables the session
// sets up. A Wayland session stays a Wayland session when DISPLAY is set as well: that
// DISPLAY belongs to XWayland, whose root window shows neither the screen nor the keys
// pressed in Wayland windows.
class SessionEnvironment {
  public:
    enum class Kind { X11, Wayland };

    SessionEnvironment(std::string waylandDisplay, std::string sessionType, std::string display);

    // From WAYLAND_DISPLAY, XDG_SESSION_TYPE and DISPLAY of this process.
    static SessionEnvironment fromProcess();

    Kind kind() const;
    bool isWayland() const { return kind() == Kind::Wayland; }

    // The display this session's windows appear on: the Wayland socket name ("wayland-0"
    // when a Wayland session left WAYLAND_DISPLAY unset, the compositor's default) or the
    // X display (":0"); empty when an X11 session has no DISPLAY.
    std::string displayName() const;

    // DISPLAY as the session set it: the X server, or in a Wayland session XWayland's.
    const std::string& xDisplay() const { return display_; }
    // In a Wayland session, XWayland's display, whose X11 programs can still be listed and
    // typed into; empty in an X11 session and where XWayland does not run.
    std::string xwaylandDisplay() const { return isWayland() ? display_ : std::string(); }

  private:
    std::string waylandDisplay_;
    std::string sessionType_;
    std::string display_;
};

}  // namespace vorlinde
