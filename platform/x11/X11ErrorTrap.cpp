#include "platform/x11/X11ErrorTrap.h"

namespace vorlinde {
namespace {

// The innermost trap; Xlib's error handler is one function for the whole process.
X11ErrorTrap* activeTrap = nullptr;

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display), outer_(activeTrap) {
    // Errors of earlier requests belong to whoever made them.
    XSync(display_, False);
    previous_ = XSetErrorHandler(&X11ErrorTrap::recordError);
    activeTrap = this;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(display_, False);
    activeTrap = outer_;
    XSetErrorHandler(previous_);
}

bool X11ErrorTrap::errorOccurred() {
    XSync(display_, False);
    return errorCount_ > 0;
}

int X11ErrorTrap::recordError(Display* display, XErrorEvent* event) {
    for (X11ErrorTrap* trap = activeTrap; trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display) {
            ++trap->errorCount_;
            return 0;
        }
    }
    // Another connection's error: hand it to the handler that was there before us.
    X11ErrorTrap* outermost = activeTrap;
    while (outermost != nullptr && outermost->outer_ != nullptr) {
        outermost = outermost->outer_;
    }
    if (outermost != nullptr && outermost->previous_ != nullptr) {
        return outermost->previous_(display, event);
    }
    return 0;
}

}  // namespace vorlinde
