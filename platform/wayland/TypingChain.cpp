/*
 * Tries each typer in order and stops at the first that types the whole text. Otherwise it gathers
 * each failed typer's errorText and hands the text to the clipboard typer, if there is one. It
 * then builds a message for the user plus a shorter reason.
 */
#include "platform/wayland/TypingChain.h"

#include <QStringList>

namespace vorlinde {

TypingChain::TypingChain(std::vector<std::unique_ptr<TextTyper>> typers,
                         std::unique_ptr<TextTyper> clipboard)
    : typers_(std::move(typers)), clipboard_(std::move(clipboard)) {}

TypingChain::Outcome TypingChain::type(const QString& text) {
    QStringList reasons;
    bool brokeOff = false;
    for (const auto& typer : typers_) {
        const TextTyper::Result result = typer->type(text);
        if (result == TextTyper::Result::Typed) {
            return {Delivery::Typed, {}, {}};
        }
        // A NotAvailable typer adds its reason and the loop goes on; an empty typer list leaves
        // the reasons empty.
        reasons << typer->errorText();
        if (result == TextTyper::Result::BrokeOff) {
            brokeOff = true;
            break;
        }
    }
    const QString why = reasons.isEmpty() ? QStringLiteral("no way of typing is known here")
                                          : reasons.join(QStringLiteral("; "));
    const QString typedPart =
        brokeOff ? QStringLiteral(" Part of it may have been typed already.") : QString();
    if (clipboard_ && clipboard_->type(text) == TextTyper::Result::Typed) {
        return {Delivery::OnClipboard,
                QStringLiteral("The text could not be typed (%1).%2 It is on the clipboard: "
                               "press Ctrl+V to paste it.")
                    .arg(why, typedPart),
                why + typedPart};
    }
    // With no clipboard typer the message says "none". The third field carries the reason without
    // the sentences meant for the user.
    const QString clipboardWhy = clipboard_ ? clipboard_->errorText() : QStringLiteral("none");
    return {Delivery::NotDelivered,
            QStringLiteral("The text could not be typed (%1) nor put on the "
                           "clipboard (%2).%3")
                .arg(why, clipboardWhy, typedPart),
            why + typedPart};
}

}  // namespace vorlinde
