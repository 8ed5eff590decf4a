#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vorlinde {

// A private X server (Xvfb on a display number of its own choosing, 24-bit colour) for
// one test, optionally with a window manager (openbox). Everything it started is ended
// when it goes.
class XvfbSession {
  public:
    explicit XvfbSession(bool withWindowManager);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Empty when the server could not be started.
    const std::string& displayName() const { return displayName_; }

    // Starts a program on this display; it is ended with the session at the latest.
    pid_t start(const std::vector<std::string>& arguments);
    // Runs a program on this display to its end; its exit status, or -1.
    int run(const std::vector<std::string>& arguments);
    void stop(pid_t process);

  private:
    bool startServer();
    bool waitForWindowManager();
    std::vector<std::string> environment() const;

    std::string displayName_;
    pid_t server_ = -1;
    std::vector<pid_t> programs_;
};

}  // namespace vorlinde
