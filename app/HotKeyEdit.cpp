#include "app/HotKeyEdit.h"

#include <QKeyEvent>

#include "app/logic/ShortcutKeys.h"
#include "app/logic/ShortcutText.h"

namespace vorlinde {

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setShortcut(0);
}

void HotKeyEdit::setShortcut(int shortcut) {
    shortcut_ = shortcut;
    const std::string text = ShortcutText::format(shortcut);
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
    const int shortcut = ShortcutKeys::fromQt(event->keyCombination());
    if (shortcut != 0) {
        setShortcut(shortcut);
    }
    event->accept();
}

bool HotKeyEdit::keepsDialogRole(const QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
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
