#pragma once

class QWidget;

namespace vorlinde {

// Where the program's own dialogs appear.
class WindowPlacement {
  public:
    // Centres the window's frame on the free area of the screen it is on. Window managers
    // place new dialogs in different ways (corner, cascade, under the pointer), and ours
    // should come up where the user looks, whatever the desktop.
    static void centreOnScreen(QWidget& window);
};

}  // namespace vorlinde
