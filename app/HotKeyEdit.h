#pragma once

#include <QLineEdit>

namespace vorlinde {

// An edit box that holds one key combination: pressing a combination replaces it, and the
// box shows its shortcut text. Tab, Enter and Esc without modifiers keep their usual roles
// in the dialog.
class HotKeyEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    // Virtual-key code plus the Shift, Ctrl and Alt flags; 0 for none.
    int shortcut() const { return shortcut_; }
    void setShortcut(int shortcut);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static bool keepsDialogRole(const QKeyEvent& event);

    int shortcut_ = 0;
};

}  // namespace vorlinde
