#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/WindowList.h"

namespace vorlinde {

// The window the user worked in before a capture: where the text read is meant to go.
// Recorded when the capture starts, before Vorlinde's own windows take the focus; asked for
// after the read, when the window may have a new title or may have gone.
class PreviousWindow {
  public:
    // Remembers the window active now. When that is one of `ownWindows` (the user captures
    // again from Vorlinde's workspace) or none, the earlier record stays.
    void record(WindowList& windows, std::span<const std::uint64_t> ownWindows);

    std::optional<std::uint64_t> id() const { return id_; }

    // The recorded window as `windows` (a window list's answer) shows it now; none when
    // nothing was recorded or the window has gone.
    std::optional<TopLevelWindow> findIn(const std::vector<TopLevelWindow>& windows) const;

  private:
    std::optional<std::uint64_t> id_;
};

}  // namespace vorlinde
