#include "platform/wayland/WtypeTyper.h"

#include "platform/wayland/KeysymText.h"
#include "platform/wayland/ToolRun.h"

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
    // The text goes through standard input ("-"): as an argument, a text that starts with
    // "-" would be taken for an option.
    const int timeout = MIN_TIMEOUT_MS + MS_PER_CHARACTER_ALLOWED * static_cast<int>(text.size());
    const ToolRun wtype = ToolRun::run(
        program_, {QStringLiteral("-s"), QString::number(KEYMAP_PAUSE_MS), QStringLiteral("-")},
        text.toUtf8(), timeout);
    errorText_ = wtype.error;
    switch (wtype.ending) {
        case ToolRun::Ending::Succeeded:
            return Result::Typed;
        case ToolRun::Ending::Broken:
            return Result::BrokeOff;
        default:
            // wtype checks the compositor's virtual-keyboard support before its first key.
            return Result::NotAvailable;
    }
}

}  // namespace vorlinde
