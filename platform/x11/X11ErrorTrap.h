#pragma once

#include <X11/Xlib.h>

namespace vorlinde {

// Catches the X errors of one connection while it lives, instead of Xlib's default
// handler, which ends the program. Windows of other programs can vanish between two
// requests; the errors that follow are expected and must never be fatal.
class X11ErrorTrap {
  public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer every request so far, then tells whether any of
    // them failed since the trap was set.
    bool errorOccurred();

  private:
    static int recordError(Display* display, XErrorEvent* event);

    Display* display_;
    XErrorHandler previous_;
    X11ErrorTrap* outer_;
    int errorCount_ = 0;
};

}  // namespace vorlinde
