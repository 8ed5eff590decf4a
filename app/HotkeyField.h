#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vorlinde {

class HotKeyEdit;

// One hotkey as the settings dialog edits it: its caption, the combination field, "Clear"
// for no hotkey, and below them a line that says why a pressed combination was refused,
// hidden while there is nothing to say.
class HotkeyField : public QWidget {
    Q_OBJECT

  public:
    // `name` names the hotkey to assistive technologies ("Screenshot hotkey").
    HotkeyField(const QString& caption, const QString& name, QWidget* parent = nullptr);

    HotKeyEdit* edit = nullptr;
    QPushButton* clearButton = nullptr;
    QLabel* hint = nullptr;

    int shortcut() const;
    // Shows the combination, with no hint left from an earlier press.
    void setShortcut(int shortcut);

  private:
    void showHint(const QString& text);
};

}  // namespace vorlinde
