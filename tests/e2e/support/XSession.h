#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vorlinde {

// A private X session for end-to-end tests: Xvfb on a display number of its own choosing
// (24-bit colour), and on request a window manager (openbox) and a tray (trayer), each
// waited for until it does its work. Programs started on the session, the window manager
// and tray among them, are ended when it goes, then the server.
class XSession {
  public:
    struct Options {
        int width;
        int height;
        bool windowManager;
        bool tray;
    };

    explicit XSession(const Options& options);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Whether everything asked for runs; otherwise error() tells what did not start.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // ":N"; empty when the server did not start.
    const std::string& displayName() const { return displayName_; }

    // Starts a program on this display; it is ended with the session at the latest.
    pid_t start(const std::vector<std::string>& arguments);
    // Runs a program on this display to its end; its exit status, or -1.
    int run(const std::vector<std::string>& arguments);
    // Ends a program started here.
    void stop(pid_t process);

    // Switches the keyboard to the layout ("us", "de"); false when setxkbmap fails.
    bool setKeyboardLayout(const std::string& layout);

    // The test's environment with this display and Qt on X. The programs started here run
    // without leak checks: they are ended by a signal, not tested.
    std::vector<std::string> environment() const;

  private:
    bool startServer(const Options& options);
    bool waitForWindowManager();
    bool waitForTray();

    std::string displayName_;
    std::string error_;
    pid_t server_ = -1;
    std::vector<pid_t> programs_;
};

}  // namespace vorlinde
