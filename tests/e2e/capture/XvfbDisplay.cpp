/*
 * Starts Xvfb as a child process with a screen of the given size and depth 24. It reads the
 * display number the server picked from a pipe, and the destructor stops the server with SIGTERM
 * and reaps it. If pipe, fork or the server fails, name_ stays empty. For example, the line "1\n"
 * gives ":1".
 */
#include "XvfbDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace vorlinde {

XvfbDisplay::XvfbDisplay(QSize screen) : screen_(screen) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    const std::string fd = std::to_string(pipeEnds[1]);
    const std::string geometry =
        std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeEnds[0]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Runs only when execlp fails; the child leaves without running the parent's cleanup.
        _exit(127);
    }
    // The parent's copy of the write end must close, or read would never see end of file if Xvfb
    // exits without writing.
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        return;
    }
    // The server writes its display number and a line break once it accepts clients.
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeEnds[0]);
    if (!number.empty()) {
        name_ = QStringLiteral(":") + QString::fromStdString(number);
    }
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace vorlinde
