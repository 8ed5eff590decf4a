#include "platform/wayland/WtypeTyper.h"

#include <QProcess>

#include "platform/wayland/KeysymText.h"

namespace vorlinde {
namespace {

constexpr int MS_PER_CHARACTER_ALLOWED = 50;
constexpr int MIN_TIMEOUT_MS = 10000;

}  // namespace

WtypeTyper::WtypeTyper(QString program) : program_(std::move(program)) {}

TextTyper::Result WtypeTyper::type(const QString& text) {
    if (!KeysymText::fromText(text)) {
        errorText_ = QStringLiteral("the text holds control characters that no key types");
        return Result::NotAvailable;
    }
    QProcess wtype;
    // The text goes through standard input ("-"): as an argument, a text that starts with
    // "-" would be taken for an option.
    wtype.start(program_,
                {QStringLiteral("-s"), QString::number(KEYMAP_PAUSE_MS), QStringLiteral("-")});
    if (!wtype.waitForStarted()) {
        errorText_ = QStringLiteral("wtype: %1").arg(wtype.errorString());
        return Result::NotAvailable;
    }
    wtype.write(text.toUtf8());
    wtype.closeWriteChannel();
    const int timeout = MIN_TIMEOUT_MS + MS_PER_CHARACTER_ALLOWED * static_cast<int>(text.size());
    if (!wtype.waitForFinished(timeout)) {
        wtype.kill();
        wtype.waitForFinished();
        errorText_ = QStringLiteral("wtype did not finish typing");
        return Result::BrokeOff;
    }
    if (wtype.exitStatus() != QProcess::NormalExit) {
        errorText_ = QStringLiteral("wtype crashed while typing");
        return Result::BrokeOff;
    }
    if (wtype.exitCode() != 0) {
        // wtype checks the compositor's virtual-keyboard support before its first key.
        errorText_ = QStringLiteral("wtype failed: %1")
                         .arg(QString::fromUtf8(wtype.readAllStandardError()).trimmed());
        return Result::NotAvailable;
    }
    errorText_.clear();
    return Result::Typed;
}

}  // namespace vorlinde
