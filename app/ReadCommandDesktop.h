#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WindowList.h"

struct _XDisplay;

namespace vorlinde {

class X11WindowList;

// The read command's way to the other programs on the X display: their windows, bringing
// one to the front, and typing into it. Uses a connection of its own to the display Qt
// shows on; without an X display the list is empty and nothing is typed.
class ReadCommandDesktop {
  public:
    ReadCommandDesktop();
    ~ReadCommandDesktop();
    ReadCommandDesktop(const ReadCommandDesktop&) = delete;
    ReadCommandDesktop& operator=(const ReadCommandDesktop&) = delete;

    std::vector<TopLevelWindow> topLevelWindows();
    bool ActivateTargetWindow(const std::string& title);
    // Types the UTF-8 text literally into the window with the focus, once the user has let
    // go of every key. Problems appear in message boxes captioned "SendKeys".
    void TypeText(const std::string& text);

  private:
    _XDisplay* display_ = nullptr;
    std::unique_ptr<X11WindowList> windows_;
};

}  // namespace vorlinde
