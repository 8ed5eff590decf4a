/*
 * Wayland sessions keep their X display as the XWayland one; X11 sessions keep none.
 */
#include "platform/factory/PlatformChoice.h"

namespace vorlinde {

PlatformChoice::PlatformChoice(const SessionEnvironment& session)
    : family_(session.isWayland() ? Family::Wayland : Family::X11),
      xwaylandDisplay_(session.isWayland() ? session.xDisplay() : std::string()) {}

}  // namespace vorlinde
