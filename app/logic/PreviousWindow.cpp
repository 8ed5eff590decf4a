/*
 * Keeps the id of the window that was active before a capture and later looks it up by id in a
 * fresh window list, so a window whose title has changed is still found.
 */
#include "app/logic/PreviousWindow.h"

#include <algorithm>

namespace vorlinde {

void PreviousWindow::record(WindowList& windows, std::span<const std::uint64_t> ownWindows) {
    const std::optional<std::uint64_t> active = windows.activeWindow();
    // With no active window, or an active window that is one of this program's own, id_ stays as
    // it was.
    if (!active || std::find(ownWindows.begin(), ownWindows.end(), *active) != ownWindows.end()) {
        return;
    }
    id_ = active;
}

std::optional<TopLevelWindow> PreviousWindow::findIn(
    const std::vector<TopLevelWindow>& windows) const {
    if (!id_) {
        return std::nullopt;
    }
    const auto found =
        std::find_if(windows.begin(), windows.end(),
                     [this](const TopLevelWindow& window) { return window.id == *id_; });
    if (found == windows.end()) {
        return std::nullopt;
    }
    return *found;
}

}  // namespace vorlinde
