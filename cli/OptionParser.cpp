/*
 * Turns the command-line words into ReadOptions or a usage error. run walks the words with the
 * member index, which takeValue may advance to consume the next word as an option's value.
 * takeOption matches each word that starts with a dash and passes values to the setters, which
 * record them in options or return a reason. The first non-empty reason stops the walk.
 * outputChosen lets --raw or --json be repeated but refuses the two together.
 */
#include "cli/OptionParser.h"

#include <charconv>

#include "cli/SymbologyNames.h"

namespace vorlinde {

std::variant<ReadOptions, UsageError> OptionParser::parse(
    const std::vector<std::string>& arguments) {
    OptionParser parser(arguments);
    return parser.run();
}

std::string OptionParser::usage() {
    std::string names;
    for (const std::string& name : SymbologyNames::optionNames()) {
        // Joins the option names with ", ", with nothing in front of the first name.
        names += names.empty() ? name : ", " + name;
    }
    return "Usage: vorlinde-read [OPTION]... FILE...\n"
           "Reads the one-dimensional barcodes in picture files and prints one line per "
           "barcode.\n"
           "A FILE of - reads one picture from standard input.\n"
           "\n"
           "  -s, --symbologies LIST  comma-separated symbologies to read (default all):\n"
           "                          " +
           names +
           "\n"
           "      --raw               print the data of each barcode only\n"
           "      --json              print one JSON object per barcode and line (file,\n"
           "                          symbology, text, escapedText, symbologyIdentifier,\n"
           "                          gs1, x, y)\n"
           "      --max-pixels N      refuse pictures of more than N pixels\n"
           "                          (default 100000000)\n"
           "      --strict            read with the reader's two ordinary passes only, without\n"
           "                          the extra passes for small, blurred or turned symbols\n"
           "      --code39-plain      read Code 39 as it is printed, without full ASCII (by\n"
           "                          default pairs such as \"+A\" read as \"a\")\n"
           "  -h, --help              show this help and exit\n"
           "      --version           show the version and exit\n"
           "\n"
           "Output: SYMBOLOGY:DATA, for example \"CODE 128:ABC-123\". The data are printed\n"
           "exactly as the barcode holds them, in UTF-8: control characters are printed as\n"
           "themselves, such as the group separator (character 29) between the fields of\n"
           "GS1 data; the leading FNC1 that marks GS1 data is not printed. --json gives\n"
           "them as \\u escapes in \"text\", says \"gs1\":true for GS1 data, and keeps the\n"
           "reader's escaped form in \"escapedText\" (\"~~\" a tilde, \"~d\" and three digits\n"
           "a character by its code, \"~d202\" FNC1).\n"
           "Exit status: 0 when every picture held a barcode, 4 when at least one held none,\n"
           "1 on a usage error or when a file could not be read.\n";
}

std::variant<ReadOptions, UsageError> OptionParser::run() {
    bool optionsEnded = false;
    for (index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // A lone "-" (standard input), an empty word and any word after "--" are file names, even
        // when they start with a dash.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (std::string error = takeOption(argument); !error.empty()) {
            return UsageError{error};
        }
    }
    // Help or version alone needs no file, and any files given with them are kept.
    if (options.files.empty() && !options.showHelp && !options.showVersion) {
        return UsageError{"no picture file given"};
    }
    return options;
}

std::string OptionParser::takeOption(const std::string& argument) {
    std::string value;
    if (argument == "-h" || argument == "--help") {
        options.showHelp = true;
        return {};
    }
    if (argument == "--version") {
        options.showVersion = true;
        return {};
    }
    if (argument == "--strict") {
        options.strict = true;
        return {};
    }
    if (argument == "--code39-plain") {
        options.code39FullAscii = false;
        return {};
    }
    if (argument == "--raw") {
        return setOutput(OutputForm::Raw);
    }
    if (argument == "--json") {
        return setOutput(OutputForm::Json);
    }
    // Matches "-s" and "--symbologies", each with "=value" or with the value as the next word.
    // takeValue refuses a longer word such as "--symbologiesX", because it lacks the "=".
    if (argument == "-s" || argument.starts_with("--symbologies")) {
        std::string error = takeValue(argument == "-s" ? "-s" : "--symbologies", argument, value);
        return error.empty() ? setSymbologies(value) : error;
    }
    // The short form's value may follow directly: "-sA,B" reads the list "A,B".
    if (argument.starts_with("-s")) {
        return setSymbologies(argument.substr(2));
    }
    if (argument.starts_with("--max-pixels")) {
        std::string error = takeValue("--max-pixels", argument, value);
        return error.empty() ? setMaxPixels(value) : error;
    }
    return "unknown option '" + argument + "'";
}

// Reads the value of an option given as "--name=value" or as "--name value".
std::string OptionParser::takeValue(std::string_view name, const std::string& argument,
                                    std::string& value) {
    // With the name "--max-pixels", the word "--max-pixels=500" gives "500", while "--max-pixelsx"
    // is an unknown option.
    if (argument.size() > name.size()) {
        if (argument[name.size()] != '=') {
            return "unknown option '" + argument + "'";
        }
        value = argument.substr(name.size() + 1);
        return {};
    }
    if (index + 1 >= arguments.size()) {
        return "option '" + std::string(name) + "' needs a value";
    }
    // Consumes the next word, so run's loop skips it.
    value = arguments[++index];
    return {};
}

std::string OptionParser::setSymbologies(const std::string& list) {
    std::int32_t set = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        // With npos, substr takes the rest of the list. An empty piece, from two commas in a row
        // or a trailing comma, is looked up as the empty name.
        std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
        std::optional<std::int32_t> flags = SymbologyNames::flagsForOption(name);
        if (!flags) {
            return "unknown symbology '" + name + "'";
        }
        set |= *flags;
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // The set is written only when every name is known, so a bad list leaves the earlier set
    // unchanged. A later -s replaces an earlier one instead of adding to it.
    options.symbologies = set;
    return {};
}

std::string OptionParser::setMaxPixels(const std::string& text) {
    std::int64_t value = 0;
    // A leading "+", spaces, trailing characters, 64-bit overflow, zero and negative values are
    // all refused. For example, "1e6" stops at "e" and fails the end check.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        return "--max-pixels needs a positive whole number, not '" + text + "'";
    }
    options.maxPixels = value;
    return {};
}

std::string OptionParser::setOutput(OutputForm form) {
    // Giving the same form twice is allowed; only a switch between --raw and --json is an error.
    if (outputChosen && options.output != form) {
        return "--raw and --json cannot be combined";
    }
    outputChosen = true;
    options.output = form;
    return {};
}

}  // namespace vorlinde
