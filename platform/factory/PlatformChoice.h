#pragma once

#include <string>

#include "platform/wayland/SessionEnvironment.h"

namespace vorlinde {

// Which family of services serves a session, decided from its environment alone. On
// Wayland the X11 family is never chosen, XWayland or not: its screen grab gives a black
// picture and its root-window hotkey fires only while an X11 window has the focus.
class PlatformChoice {
  public:
    enum class Family { X11, Wayland };

    explicit PlatformChoice(const SessionEnvironment& session);

    Family family() const { return family_; }
    // On Wayland, the XWayland display whose X11 programs can still be listed and
    // activated; empty on X11 and where XWayland does not run.
    const std::string& xwaylandDisplay() const { return xwaylandDisplay_; }

  private:
    Family family_;
    std::string xwaylandDisplay_;
};

}  // namespace vorlinde
