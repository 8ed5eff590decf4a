#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/WindowList.h"

namespace vorlinde {

// A window list of given windows that records which ones were activated, for tests.
class FakeWindowList : public WindowList {
  public:
    explicit FakeWindowList(std::vector<TopLevelWindow> initialWindows)
        : windows(std::move(initialWindows)) {}

    std::vector<TopLevelWindow> topLevelWindows() override { return windows; }
    bool activate(std::uint64_t id) override;

    std::vector<TopLevelWindow> windows;
    std::vector<std::uint64_t> activated;
};

}  // namespace vorlinde
