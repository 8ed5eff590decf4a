#include "platform/wayland/ClipboardHandOver.h"

#include "platform/wayland/ToolRun.h"

namespace vorlinde {
namespace {

constexpr int COPY_TIMEOUT_MS = 10000;

}  // namespace

ClipboardHandOver::ClipboardHandOver(QString program) : program_(std::move(program)) {}

TextTyper::Result ClipboardHandOver::type(const QString& text) {
    // wl-copy serves the clipboard from a process of its own, which outlives this one.
    const ToolRun copy = ToolRun::run(
        program_, {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")},
        text.toUtf8(), COPY_TIMEOUT_MS);
    errorText_ = copy.error;
    return copy.ending == ToolRun::Ending::Succeeded ? Result::Typed : Result::NotAvailable;
}

}  // namespace vorlinde
