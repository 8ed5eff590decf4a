#include "platform/wayland/ClipboardHandOver.h"

#include <QProcess>

namespace vorlinde {
namespace {

constexpr int COPY_TIMEOUT_MS = 10000;

}  // namespace

ClipboardHandOver::ClipboardHandOver(QString program) : program_(std::move(program)) {}

TextTyper::Result ClipboardHandOver::type(const QString& text) {
    QProcess copy;
    // wl-copy serves the clipboard from a process of its own, which outlives this one;
    // its output would hold this call's pipes open.
    copy.setStandardOutputFile(QProcess::nullDevice());
    copy.start(program_, {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")});
    if (!copy.waitForStarted()) {
        errorText_ = QStringLiteral("wl-copy: %1").arg(copy.errorString());
        return Result::NotAvailable;
    }
    copy.write(text.toUtf8());
    copy.closeWriteChannel();
    if (!copy.waitForFinished(COPY_TIMEOUT_MS) || copy.exitStatus() != QProcess::NormalExit ||
        copy.exitCode() != 0) {
        copy.kill();
        errorText_ = QStringLiteral("wl-copy failed: %1")
                         .arg(QString::fromUtf8(copy.readAllStandardError()).trimmed());
        return Result::NotAvailable;
    }
    errorText_.clear();
    return Result::Typed;
}

}  // namespace vorlinde
