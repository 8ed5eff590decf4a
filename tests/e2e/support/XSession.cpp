/*
 * Starts Xvfb, which reports its chosen display number through a pipe, and then, when asked,
 * openbox and trayer, polling each over its own short-lived Xlib connection until it does its
 * work. Every child is spawned with environment(), so it sees this display. Programs from start
 * are remembered in programs_; the destructor ends them newest first and the server last, each
 * with SIGTERM and then SIGKILL after about two seconds. The first step that fails sets error_ and
 * leaves the later steps undone.
 */
#include "XSession.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/x11/X11WindowList.h"

// Xlib last: its macros collide with other names.
#include <X11/Xlib.h>

// The test process's own environment, copied by environment().
extern char** environ;

namespace vorlinde {
namespace {

// Applies to each byte of the display number, not to the whole read.
constexpr int SERVER_START_TIMEOUT_MS = 15000;
constexpr std::chrono::seconds WINDOW_MANAGER_TIMEOUT{15};
constexpr std::chrono::seconds TRAY_TIMEOUT{15};

// argv and envp point into the callers' strings, which outlive the call; posix_spawnp searches
// PATH for argv[0]. Returns -1 when spawning fails.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    pid_t process = -1;
    if (posix_spawnp(&process, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    return process;
}

// 0 and -1 are skipped, so a program that never started is left alone.
void endProcess(pid_t process) {
    if (process <= 0) {
        return;
    }
    kill(process, SIGTERM);
    // 100 polls of 20 ms give about two seconds to exit after SIGTERM.
    for (int k = 0; k < 100; ++k) {
        if (waitpid(process, nullptr, WNOHANG) == process) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(process, SIGKILL);
    // The blocking wait reaps the killed child.
    waitpid(process, nullptr, 0);
}

}  // namespace

XSession::XSession(const Options& options) {
    if (!startServer(options)) {
        error_ = "Xvfb did not start";
        return;
    }
    if (options.windowManager) {
        // Started through start, so the destructor ends it.
        const pid_t manager = start({VORLINDE_OPENBOX_PROGRAM, "--sm-disable"});
        if (manager < 0 || !waitForWindowManager()) {
            error_ = "openbox did not start";
            return;
        }
    }
    if (options.tray) {
        const pid_t tray = start({VORLINDE_TRAYER_PROGRAM, "--edge", "top", "--align", "right",
                                  "--widthtype", "pixel", "--width", "120", "--height", "24"});
        if (tray < 0 || !waitForTray()) {
            error_ = "trayer did not start";
        }
    }
}

XSession::~XSession() {
    // Last started is ended first: the tray before the window manager, and every client before the
    // server below.
    for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
        endProcess(*it);
    }
    endProcess(server_);
}

pid_t XSession::start(const std::vector<std::string>& arguments) {
    const pid_t process = spawn(arguments, environment());
    if (process > 0) {
        programs_.push_back(process);
    }
    return process;
}

int XSession::run(const std::vector<std::string>& arguments) {
    const pid_t process = spawn(arguments, environment());
    int status = 0;
    // -1 also when the child died from a signal rather than exiting.
    if (process < 0 || waitpid(process, &status, 0) != process || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void XSession::stop(pid_t process) {
    endProcess(process);
    // Removed so that the destructor does not signal this pid a second time.
    programs_.erase(std::remove(programs_.begin(), programs_.end(), process), programs_.end());
}

// Xvfb picks a free display number and writes it to the descriptor named by -displayfd.
bool XSession::startServer(const Options& options) {
    int channel[2];
    // Xvfb inherits the write end as the descriptor given to -displayfd.
    if (pipe(channel) != 0) {
        return false;
    }
    // Example: width 1024 and height 768 give "1024x768x24".
    const std::string screen =
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    server_ = spawn({VORLINDE_XVFB_PROGRAM, "-displayfd", std::to_string(channel[1]), "-screen",
                     "0", screen, "-nolisten", "tcp", "-noreset"},
                    environment());
    // With the parent's write end closed, read sees end of file once Xvfb closes or dies.
    close(channel[1]);
    std::string number;
    pollfd reader{channel[0], POLLIN, 0};
    // Reads byte by byte until a newline, end of file, an error or 15 s of silence. Example: "7\n"
    // yields ":7". If spawning failed, the loop is skipped and number stays empty.
    while (server_ > 0 && poll(&reader, 1, SERVER_START_TIMEOUT_MS) > 0) {
        char c = 0;
        if (read(channel[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number.push_back(c);
    }
    close(channel[0]);
    if (number.empty()) {
        return false;
    }
    displayName_ = ":" + number;
    return true;
}

// The manager announces itself before it is ready to manage windows; a window mapped
// in between stays unmanaged. Ready means: a probe window gets managed.
bool XSession::waitForWindowManager() {
    // A connection of its own, closed before returning.
    Display* display = XOpenDisplay(displayName_.c_str());
    if (display == nullptr) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + WINDOW_MANAGER_TIMEOUT;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool managed = false;
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        // A fresh probe each round, because one mapped before the manager was ready stays
        // unmanaged. A round polls 50 times at 20 ms, about a second.
        const Window probe =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display, probe);
        XSync(display, False);
        for (int k = 0; k < 50 && !managed; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long remaining = 0;
            unsigned char* data = nullptr;
            // The manager sets WM_STATE on the windows it manages; any item read means the probe
            // is managed.
            if (XGetWindowProperty(display, probe, wmState, 0, 2, False, wmState, &type, &format,
                                   &count, &remaining, &data) == Success &&
                data != nullptr) {
                managed = count > 0;
                XFree(data);
            }
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
    }
    // Success also needs X11WindowList to report a running manager.
    const bool running = managed && X11WindowList(display).windowManagerRunning();
    XCloseDisplay(display);
    return running;
}

bool XSession::setKeyboardLayout(const std::string& layout) {
    // True only when setxkbmap exits with status 0.
    return run({VORLINDE_SETXKBMAP_PROGRAM, "-display", displayName_, "-layout", layout}) == 0;
}

// The tray announces itself by owning the selection of screen 0's tray.
bool XSession::waitForTray() {
    Display* display = XOpenDisplay(displayName_.c_str());
    if (display == nullptr) {
        return false;
    }
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    const auto deadline = std::chrono::steady_clock::now() + TRAY_TIMEOUT;
    bool owned = false;
    // Polls every 20 ms until the selection has an owner or 15 s pass.
    while (!owned && std::chrono::steady_clock::now() < deadline) {
        owned = XGetSelectionOwner(display, selection) != None;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
    return owned;
}

// The test's environment with this display, Qt on X, and quiet leak checks in the
// programs started (their exit is forced, not tested).
std::vector<std::string> XSession::environment() const {
    std::vector<std::string> result;
    // rfind with position 0 tests for a prefix; the three dropped variables are appended once
    // below with this session's values.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            text.rfind("ASAN_OPTIONS=", 0) != 0) {
            result.push_back(text);
        }
    }
    result.push_back("DISPLAY=" + displayName_);
    result.push_back("QT_QPA_PLATFORM=xcb");
    result.push_back("ASAN_OPTIONS=detect_leaks=0");
    return result;
}

}  // namespace vorlinde
