/*
 * Runs a program as a child process and collects its exit status and output. Two paths exist:
 * runWith redirects standard input from a file and sends standard output and error into unnamed
 * temporary files, and runOnTerminal attaches the child to a pseudo-terminal and reads everything
 * it writes. runWith waits for the child before reading, because files, unlike pipes, never block
 * a writer that fills them.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vorlinde {
namespace {

// The pointers point into program and arguments, so those strings must outlive the execv call; the
// final null ends the list as execv requires.
std::vector<char*> argumentVector(const std::string& program,
                                  const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

int exitStatus(pid_t child) {
    int status = 0;
    // Gives -1 when waitpid fails or the child was ended by a signal instead of exiting.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

ProgramRun ProgramRun::run(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& inputFile) {
    return runWith(program, arguments, inputFile, -1);
}

ProgramRun ProgramRun::runAsUser(unsigned userId, const std::string& program,
                                 const std::vector<std::string>& arguments) {
    return runWith(program, arguments, {}, static_cast<int>(userId));
}

ProgramRun ProgramRun::runWith(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::string& inputFile, int userId) {
    std::FILE* outFile = std::tmpfile();
    std::FILE* errFile = std::tmpfile();
    std::vector<char*> argv = argumentVector(program, arguments);
    const pid_t child = ::fork();
    if (child == 0) {
        const int input = ::open(inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY);
        if (input < 0) {
            // Exit codes 127 (no input file or exec failed) and 126 (user change refused) are the
            // values the unreadable-file test treats as "could not run".
            std::_Exit(127);
        }
        ::dup2(input, STDIN_FILENO);
        ::dup2(::fileno(outFile), STDOUT_FILENO);
        ::dup2(::fileno(errFile), STDERR_FILENO);
        // setgid must come first: once setuid drops root, the process may no longer change its
        // group. The group id taken is the same number as the user id.
        if (userId >= 0 && (::setgid(static_cast<gid_t>(userId)) != 0 ||
                            ::setuid(static_cast<uid_t>(userId)) != 0)) {
            std::_Exit(126);
        }
        ::execv(program.c_str(), argv.data());
        std::_Exit(127);
    }
    ProgramRun result;
    result.status = exitStatus(child);
    result.out = readAll(::fileno(outFile));
    result.err = readAll(::fileno(errFile));
    std::fclose(outFile);
    std::fclose(errFile);
    return result;
}

ProgramRun ProgramRun::runOnTerminal(const std::string& program,
                                     const std::vector<std::string>& arguments) {
    std::vector<char*> argv = argumentVector(program, arguments);
    int terminal = -1;
    // The child's standard input, output and error all become the terminal, so the program's own
    // check for a terminal succeeds.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execv(program.c_str(), argv.data());
        std::_Exit(127);
    }
    ProgramRun result;
    char buffer[4096];
    ssize_t count = 0;
    // Reading ends with EIO once the program has exited and closed the terminal.
    while ((count = ::read(terminal, buffer, sizeof buffer)) > 0) {
        result.out.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(terminal);
    result.status = exitStatus(child);
    return result;
}

}  // namespace vorlinde
