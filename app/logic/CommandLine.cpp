/*
 * One table of options drives three things: parsing the arguments, writing the --help text, and
 * the one-line requests exchanged with the running instance. parse passes each argument through
 * findOption. request turns a command into the line that is sent, and fromRequest turns a received
 * line back into a command. Both use the table's request strings, so the two sides agree as long
 * as they share the table.
 */
#include "app/logic/CommandLine.h"

#include <array>

namespace vorlinde {
namespace {

struct CommandOption {
    AppCommand command;
    const char* longName;
    char shortName;
    const char* request;  // nullptr: performed by the starting process itself
    const char* help;
};

// Plain starts hand over as "show", the request older instances understand.
const std::array<CommandOption, 6> OPTIONS{{
    {AppCommand::Start, nullptr, 0, "show", nullptr},
    {AppCommand::Capture, "--capture", 0, "capture",
     "Capture the screen and show it for selecting a barcode"},
    {AppCommand::Scan, "--scan", 0, "scan",
     "Read the whole screen and type its one barcode into the window in front"},
    {AppCommand::Quit, "--quit", 0, "quit", "End the running Vorlinde"},
    {AppCommand::Help, "--help", 'h', nullptr, "Show this help and exit"},
    {AppCommand::Version, "--version", 'v', nullptr, "Show the version and exit"},
}};

// Matches a long name exactly, or a short form given as exactly "-h" or "-v". Start has neither,
// so no argument ever selects it, and an empty list keeps the default.
const CommandOption* findOption(const QString& argument) {
    for (const CommandOption& option : OPTIONS) {
        const bool longMatch = option.longName && argument == QLatin1String(option.longName);
        const bool shortMatch = option.shortName && argument.size() == 2 && argument[0] == u'-' &&
                                argument[1] == QChar(option.shortName);
        if (longMatch || shortMatch) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    bool commandSeen = false;
    for (const QString& argument : arguments) {
        const CommandOption* option = findOption(argument);
        if (!option) {
            result.error_ = QStringLiteral("unknown argument '%1'").arg(argument);
            return result;
        }
        // Help and version answer at once, whatever else stands beside them.
        if (option->command == AppCommand::Help || option->command == AppCommand::Version) {
            result.command_ = option->command;
            result.error_.clear();
            return result;
        }
        // Repeating the same command is accepted. A different one records an error but the loop
        // goes on, so a later --help still clears it, and "--scan --quit" ends invalid with Quit
        // as its command.
        if (commandSeen && option->command != result.command_) {
            result.error_ = QStringLiteral("only one command at a time");
        }
        commandSeen = true;
        result.command_ = option->command;
    }
    return result;
}

QString CommandLine::helpText(const QString& programName) {
    QString text = QStringLiteral(
                       "Usage: %1 [command]\n"
                       "Vorlinde reads barcodes shown on the screen.\n"
                       "Without a command it starts in the tray, or shows the running one.\n"
                       "A command goes to the running Vorlinde; when none runs, one starts and "
                       "performs it.\n\nCommands:\n")
                       .arg(programName);
    for (const CommandOption& option : OPTIONS) {
        if (!option.longName) {
            continue;
        }
        QString names = QLatin1String(option.longName);
        if (option.shortName) {
            names = QStringLiteral("-%1, %2").arg(QChar(option.shortName), names);
        }
        // Names are padded to 16 characters, left-aligned, so the help texts line up in one
        // column.
        text += QStringLiteral("  %1%2\n").arg(names, -16).arg(QLatin1String(option.help));
    }
    return text;
}

QByteArray CommandLine::request(AppCommand command) {
    for (const CommandOption& option : OPTIONS) {
        if (option.command == command && option.request) {
            // The newline ends the request line. Help and Version have no request and give an
            // empty array.
            return QByteArray(option.request) + '\n';
        }
    }
    return {};
}

std::optional<AppCommand> CommandLine::fromRequest(const QByteArray& line) {
    for (const CommandOption& option : OPTIONS) {
        // Trimming lets a line end in CR LF or carry spaces; "show" comes back as Start.
        if (option.request && line.trimmed() == option.request) {
            return option.command;
        }
    }
    return std::nullopt;
}

}  // namespace vorlinde
