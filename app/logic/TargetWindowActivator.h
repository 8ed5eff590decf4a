#pragma once

#include <string_view>

#include "platform/WindowList.h"

namespace vorlinde {

// Finds the window the keystrokes are meant for by the title the user chose, and brings
// it to the front.
class TargetWindowActivator {
  public:
    // The first window whose title is `title`, else the first whose title begins with it
    // (ASCII letters compared without regard to case), in the window system's order.
    // True when such a window was found and activated.
    static bool activateTargetWindow(WindowList& windows, std::string_view title);
};

}  // namespace vorlinde
