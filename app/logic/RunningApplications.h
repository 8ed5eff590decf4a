#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowList.h"

namespace vorlinde {

// The list of running applications that the results dialog offers as targets: the
// titles of the visible windows, each title once, sorted.
class RunningApplications {
  public:
    // titles are cut to this many characters.
    static constexpr int TITLE_LENGTH = 254;

    // `windows` in the window system's order (front-most first). Hidden and untitled
    // windows are left out; of titles that differ only in case the first one met stays.
    // The result is sorted alphabetically without regard to case. The windows of `ownIds`
    // are this program's own: typing a barcode into them is no send.
    static std::vector<std::string> titles(const std::vector<TopLevelWindow>& windows,
                                           const std::vector<std::uint64_t>& ownIds = {});

    // True when the entry `listedTitle` of the list stands for `window`: the window is
    // visible and its title, cut as above, is the entry without regard to case.
    static bool standsFor(const std::string& listedTitle, const TopLevelWindow& window);
    // The first entry of `titles` that stands for `window`; none when there is none.
    static std::optional<std::size_t> rowOf(const std::vector<std::string>& titles,
                                            const TopLevelWindow& window);
};

}  // namespace vorlinde
