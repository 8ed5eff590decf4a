/*
 * Runs a program to its end synchronously with QProcess, feeding it the input. It sorts the
 * outcome into one Ending, with a message that begins with the program's file name.
 */
#include "platform/wayland/ToolRun.h"

#include <QFileInfo>
#include <QProcess>

namespace vorlinde {
namespace {

QString firstLine(const QByteArray& text) {
    return QString::fromUtf8(text).section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace

ToolRun ToolRun::run(const QString& program, const QStringList& arguments, const QByteArray& input,
                     int timeoutMs) {
    ToolRun result;
    const QString name = QFileInfo(program).fileName();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        result.error = QStringLiteral("%1: %2").arg(name, process.errorString());
        return result;
    }
    process.write(input);
    // Closing standard input lets a tool that reads to end of file start its work.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process before the QProcess goes away. The message rounds down to
        // whole seconds, so 10500 ms reads "10 s".
        process.waitForFinished();
        result.ending = Ending::Broken;
        result.error =
            QStringLiteral("%1 did not finish within %2 s").arg(name).arg(timeoutMs / 1000);
        return result;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        result.ending = Ending::Broken;
        result.error = QStringLiteral("%1 crashed").arg(name);
        return result;
    }
    if (process.exitCode() != 0) {
        result.ending = Ending::Failed;
        result.error =
            QStringLiteral("%1 failed: %2").arg(name, firstLine(process.readAllStandardError()));
        return result;
    }
    result.ending = Ending::Succeeded;
    result.output = process.readAllStandardOutput();
    return result;
}

}  // namespace vorlinde
