#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlinde {

// A top-level window of the desktop as the window list reports it.
struct TopLevelWindow {
    std::uint64_t id = 0;
    std::string title;  // UTF-8, empty when the window has none
    bool visible = false;

    bool operator==(const TopLevelWindow&) const = default;
};

// The desktop's top-level application windows and their activation.
class WindowList {
  public:
    virtual ~WindowList() = default;

    // Application windows, front-most first. Panels, docks and the desktop are left out.
    virtual std::vector<TopLevelWindow> topLevelWindows() = 0;

    // Restores the window if it is minimised and brings it to the front with the keyboard
    // focus. False when the window has gone or the request failed.
    virtual bool activate(std::uint64_t id) = 0;

    // The application window that has the keyboard focus now; none when no window has it
    // or the session cannot tell.
    virtual std::optional<std::uint64_t> activeWindow() { return std::nullopt; }
};

}  // namespace vorlinde
