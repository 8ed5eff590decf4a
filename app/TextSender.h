#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/PreviousWindow.h"
#include "platform/WindowList.h"

namespace vorlinde {

class PlatformServices;

// The last step of a read: the other programs' windows, bringing the chosen one to the
// front and typing the text into it as a hardware scanner would. Where the session offers
// no window list or no keystrokes, the list is empty and nothing is typed. It keeps the
// window the user came from when a capture started, the natural target of its text.
class TextSender {
  public:
    using MessageHandler = std::function<void(std::string_view message)>;

    // Where the session neither lists windows nor lets a program activate one (Wayland),
    // the one target there is: the window that had the focus before Vorlinde's windows
    // appeared, which gets it back once they are hidden.
    static constexpr const char* CAME_FROM_TITLE = "The window you came from";
    // How long the desktop is given to hand the focus back.
    static constexpr int FOCUS_RETURN_MILLISECONDS = 200;

    // Problems of a key string go to `showMessage`, captioned "SendKeys" by the caller.
    TextSender(PlatformServices& platform, MessageHandler showMessage);

    std::vector<TopLevelWindow> topLevelWindows();
    // The chosen entry of the running applications. When it stands for the window the
    // user came from, that very window is activated, even if others share its title.
    bool activateTargetWindow(const std::string& title);

    // Called as a capture starts, before Vorlinde's windows take the focus; `ownWindows`
    // are Vorlinde's shown windows, which are never taken for the user's.
    void recordPreviousWindow(std::span<const std::uint64_t> ownWindows);
    // The window recorded last, as the window list shows it now; none when it has gone.
    std::optional<TopLevelWindow> previousWindow();
    bool activatePreviousWindow();
    // Types the UTF-8 text literally into the window with the focus, once the user has let
    // go of every key. Where the desktop types for us and cannot, the text is
    // left on the clipboard and std::runtime_error says why.
    void typeText(const std::string& text);

  private:
    static TopLevelWindow cameFromEntry();
    // Hides Vorlinde's windows and waits for the desktop to focus the window before them.
    static bool returnToPreviousWindow();

    PlatformServices& platform_;
    MessageHandler showMessage_;
    PreviousWindow previous_;
};

}  // namespace vorlinde
