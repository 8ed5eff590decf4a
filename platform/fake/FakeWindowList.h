#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/WindowList.h"

namespace vorlinde {

// A window list of given windows that records which ones were activated, for tests. The
// active window is whatever the test says; activating a window makes it the active one.
class FakeWindowList : public WindowList {
  public:
    explicit FakeWindowList(std::vector<TopLevelWindow> initialWindows)
        : windows(std::move(initialWindows)) {}

    std::vector<TopLevelWindow> topLevelWindows() override { return windows; }
    bool activate(std::uint64_t id) override;
    std::optional<std::uint64_t> activeWindow() override { return active; }

    std::vector<TopLevelWindow> windows;
    std::vector<std::uint64_t> activated;
    std::optional<std::uint64_t> active;
};

}  // namespace vorlinde
