#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/ReadOptions.h"

namespace vorlinde {

// A command line that vorlinde-read cannot run: the message says what is wrong.
struct UsageError {
    std::string message;
};

// Turns the arguments of vorlinde-read (without the program name) into ReadOptions.
class OptionParser {
  public:
    static std::variant<ReadOptions, UsageError> parse(const std::vector<std::string>& arguments);

    // The --help text.
    static std::string usage();

  private:
    explicit OptionParser(const std::vector<std::string>& commandLine) : arguments(commandLine) {}

    std::variant<ReadOptions, UsageError> run();
    // Each of these returns an error message, or an empty string when all is well.
    std::string takeOption(const std::string& argument);
    std::string takeValue(std::string_view name, const std::string& argument, std::string& value);
    std::string setSymbologies(const std::string& list);
    std::string setMaxPixels(const std::string& text);
    std::string setOutput(OutputForm form);

    const std::vector<std::string>& arguments;
    std::size_t index = 0;
    ReadOptions options;
    bool outputChosen = false;
};

}  // namespace vorlinde
