#pragma once

#include <string>
#include <vector>

namespace vorlinde {

// One run of a program with its arguments: what it printed and how it ended.
struct ProgramRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;

    // Runs the program with standard input read from `inputFile` (empty: /dev/null) and
    // standard output and error collected separately.
    static ProgramRun run(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& inputFile = {});

    // As run, under another user (the caller must be root): file permissions then apply
    // to the program as they do for ordinary users.
    static ProgramRun runAsUser(unsigned userId, const std::string& program,
                                const std::vector<std::string>& arguments);

    // Runs the program on a pseudo-terminal, as in an interactive shell; `out` then holds
    // everything it wrote to the terminal, standard output and error alike.
    static ProgramRun runOnTerminal(const std::string& program,
                                    const std::vector<std::string>& arguments);

  private:
    // userId -1 keeps the caller's user.
    static ProgramRun runWith(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& inputFile, int userId);
};

}  // namespace vorlinde
