/*
 * Decides from three environment strings whether the session is Wayland or X11, and which display
 * name goes with it. fromProcess reads the strings from the process environment. kind() is worked
 * out again on each call from the stored strings.
 */
#include "platform/wayland/SessionEnvironment.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace vorlinde {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty string, the same as one set to empty.
    return value == nullptr ? std::string() : std::string(value);
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    // Lengths must match and only text is lowered: "WAYLAND" matches "wayland", but "waylandx"
    // does not.
    return std::equal(
        text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

SessionEnvironment::SessionEnvironment(std::string waylandDisplay, std::string sessionType,
                                       std::string display)
    : waylandDisplay_(std::move(waylandDisplay)),
      sessionType_(std::move(sessionType)),
      display_(std::move(display)) {}

SessionEnvironment SessionEnvironment::fromProcess() {
    return {variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"), variable("DISPLAY")};
}

SessionEnvironment::Kind SessionEnvironment::kind() const {
    // Either sign alone makes the session Wayland; DISPLAY plays no part in the choice.
    if (!waylandDisplay_.empty() || equalsIgnoringCase(sessionType_, "wayland")) {
        return Kind::Wayland;
    }
    return Kind::X11;
}

std::string SessionEnvironment::displayName() const {
    if (kind() == Kind::X11) {
        return display_;
    }
    return waylandDisplay_.empty() ? std::string("wayland-0") : waylandDisplay_;
}

}  // namespace vorlinde
