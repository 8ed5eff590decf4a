#pragma once

#include <X11/Xlib.h>

#include <chrono>

#include "platform/KeyEventSink.h"

namespace vorlinde {

// Hands keyboard events to the X server through the XTest extension, as if they came
// from the keyboard. The scan code of each event is the X keycode (see
// X11KeyboardLayout); events without one are dropped.
class X11KeyEventSink : public KeyEventSink {
  public:
    explicit X11KeyEventSink(Display* display);
    ~X11KeyEventSink() override;
    X11KeyEventSink(const X11KeyEventSink&) = delete;
    X11KeyEventSink& operator=(const X11KeyEventSink&) = delete;

    // False when the server lacks the XTest extension; nothing can be typed then.
    bool available() const { return available_; }

    bool waitForReleasedKeys(std::chrono::milliseconds limit) override;

    void postKeyEvent(const KeyEvent& event) override;
    void processOwnKeyboardInput() override;

  private:
    Display* display_;
    bool available_ = false;
};

}  // namespace vorlinde
