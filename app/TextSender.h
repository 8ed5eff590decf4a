#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WindowList.h"

namespace vorlinde {

class PlatformServices;

// The last step of a read: the other programs' windows, bringing the chosen one to the
// front and typing the text into it as a hardware scanner would. Where the session offers
// no window list or no keystrokes, the list is empty and nothing is typed.
class TextSender {
  public:
    using MessageHandler = std::function<void(std::string_view message)>;

    // Problems of a key string go to `showMessage`, captioned "SendKeys" by the caller.
    TextSender(PlatformServices& platform, MessageHandler showMessage);

    std::vector<TopLevelWindow> topLevelWindows();
    bool activateTargetWindow(const std::string& title);
    // Types the UTF-8 text literally into the window with the focus, once the user has let
    // go of every key.
    void typeText(const std::string& text);

  private:
    PlatformServices& platform_;
    MessageHandler showMessage_;
};

}  // namespace vorlinde
