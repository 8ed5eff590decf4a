#pragma once

#include <functional>

namespace vorlinde {

// The tests drive the application from a thread of their own, so that the application's
// modal dialogs can run their event loops while the test clicks into them. Widgets may only
// be touched on the application's thread: run hands a function over and waits for it.
class GuiThread {
  public:
    static void run(const std::function<void()>& function);
};

}  // namespace vorlinde
