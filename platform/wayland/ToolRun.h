#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorlinde {

// One run of a desktop tool (grim, wtype, wl-copy) to its end, with a text on its standard
// input, and how it ended in words for the user.
class ToolRun {
  public:
    enum class Ending {
        NotStarted,  // the program is missing or cannot be run
        Succeeded,
        Failed,  // it ended with an exit code other than 0
        Broken,  // it crashed or did not end in time (and was killed)
    };

    Ending ending = Ending::NotStarted;
    QByteArray output;  // standard output
    QString error;      // "wtype failed: <first line of its error output>", ...

    static ToolRun run(const QString& program, const QStringList& arguments,
                       const QByteArray& input, int timeoutMs);
};

}  // namespace vorlinde
