#pragma once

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
    // The result is sorted alphabetically without regard to case.
    static std::vector<std::string> titles(const std::vector<TopLevelWindow>& windows);
};

}  // namespace vorlinde
