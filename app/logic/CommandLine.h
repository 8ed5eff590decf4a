#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorlinde {

// What a start of the program asks for. A plain start sits in the tray; the others are
// handed to the instance already running, so that a key the user binds in the desktop's
// own settings (as with other screen tools) reaches it.
enum class AppCommand { Start, Capture, Scan, Quit, Help, Version };

// The program's command line and the one-line requests that carry a command to the running
// instance.
class CommandLine {
  public:
    // The arguments without the program's name. Anything not ours is an error, so that a
    // mistyped option never starts the program silently.
    static CommandLine parse(const QStringList& arguments);

    AppCommand command() const { return command_; }
    bool isValid() const { return error_.isEmpty(); }
    // Says what is wrong, for the terminal.
    const QString& error() const { return error_; }

    // The text of --help.
    static QString helpText(const QString& programName);

    // The request sent to the running instance, one line.
    static QByteArray request(AppCommand command);
    // The command of one request line; nothing for a line that is no request.
    static std::optional<AppCommand> fromRequest(const QByteArray& line);

  private:
    AppCommand command_ = AppCommand::Start;
    QString error_;
};

}  // namespace vorlinde
