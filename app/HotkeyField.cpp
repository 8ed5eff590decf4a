/*
 * Wraps a HotKeyEdit with a caption, a Clear button and a hint label. Refusals from the edit
 * arrive through hintChanged and appear below the row. Clear and setShortcut reset both the
 * combination and the hint.
 */
#include "app/HotkeyField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/HotKeyEdit.h"

namespace vorlinde {

HotkeyField::HotkeyField(const QString& caption, const QString& name, QWidget* parent)
    : QWidget(parent) {
    edit = new HotKeyEdit(this);
    edit->setAccessibleName(name);
    clearButton = new QPushButton(QStringLiteral("Clear"), this);
    clearButton->setAccessibleName(QStringLiteral("Clear the %1").arg(name.toLower()));
    // Enter in the dialog means "Ok", never "Clear".
    clearButton->setAutoDefault(false);
    hint = new QLabel(this);
    hint->setWordWrap(true);
    // Hidden until a refusal arrives; a hidden label takes no room in the layout.
    hint->hide();
    connect(edit, &HotKeyEdit::hintChanged, this, &HotkeyField::showHint);
    // Clear goes through setShortcut rather than the edit, so the hint is cleared too and the
    // hotkey rule is not consulted.
    connect(clearButton, &QPushButton::clicked, this, [this] { setShortcut(0); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    row->addWidget(edit, 1);
    row->addWidget(clearButton);
    auto* layout = new QVBoxLayout(this);
    // The field adds no margin of its own around the row and hint.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(hint);
}

int HotkeyField::shortcut() const {
    return edit->shortcut();
}

void HotkeyField::setShortcut(int shortcut) {
    edit->setShortcut(shortcut);
    showHint({});
}

void HotkeyField::showHint(const QString& text) {
    hint->setText(text);
    // Empty text hides the label; any refusal text shows it.
    hint->setVisible(!text.isEmpty());
}

}  // namespace vorlinde
