/*
 * A read-only line edit that records key presses as a shortcut instead of text. Each press is
 * first checked against the keys that keep their dialog role, then against plain Backspace or
 * Delete, which clear the shortcut. Any other press is converted by ShortcutKeys. take asks
 * HotkeyRule and keeps the combination only when there is no refusal; it always emits the refusal
 * text, which is empty when the combination is accepted.
 */
#include "app/HotKeyEdit.h"

#include <QKeyEvent>

#include "app/logic/HotkeyRule.h"
#include "app/logic/ShortcutKeys.h"
#include "app/logic/ShortcutText.h"

namespace vorlinde {

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    // Shows "None" from the start.
    setShortcut(0);
}

void HotKeyEdit::setShortcut(int shortcut) {
    shortcut_ = shortcut;
    const std::string text = ShortcutText::format(shortcut);
    // An empty formatted text, as for 0, is shown as "None".
    setText(text.empty() ? QStringLiteral("None") : QString::fromStdString(text));
}

bool HotKeyEdit::event(QEvent* event) {
    // Combinations such as Ctrl+W must reach keyPressEvent instead of window shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keepsDialogRole(*key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event) {
    if (keepsDialogRole(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (clearsTheHotkey(*event)) {
        take(0);
    } else if (const int shortcut = ShortcutKeys::fromQt(event->keyCombination()); shortcut != 0) {
        take(shortcut);
    }
    // Accepted in every branch, so the press is not passed on to the parent widget.
    event->accept();
}

void HotKeyEdit::take(int shortcut) {
    const std::string refusal = HotkeyRule::refusal(shortcut);
    if (refusal.empty()) {
        setShortcut(shortcut);
    }
    // Emitted in both cases, so an accepted press clears an earlier refusal.
    emit hintChanged(QString::fromStdString(refusal));
}

bool HotKeyEdit::clearsTheHotkey(const QKeyEvent& event) {
    return isPlain(event) && (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete);
}

bool HotKeyEdit::isPlain(const QKeyEvent& event) {
    // The keypad flag is ignored, so Delete on the numeric keypad still counts as plain.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool HotKeyEdit::keepsDialogRole(const QKeyEvent& event) {
    const bool plain = isPlain(event);
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab and Backtab keep focus navigation even with modifiers. Return, Enter and Escape
            // keep their roles only when plain, so a combination such as Ctrl+Return can become a
            // hotkey.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return plain;
        default:
            return false;
    }
}

}  // namespace vorlinde
