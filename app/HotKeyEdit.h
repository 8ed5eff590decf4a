#pragma once

#include <QLineEdit>

namespace vorlinde {

// An edit box that holds one key combination: pressing a combination the hotkey rule allows
// replaces it, and the box shows its shortcut text; a refused one is explained through
// hintChanged. Backspace or Delete alone clear it (no hotkey). Tab, Enter and Esc without
// modifiers keep their usual roles in the dialog.
class HotKeyEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    // Virtual-key code plus the Shift, Ctrl and Alt flags; 0 for none.
    int shortcut() const { return shortcut_; }
    void setShortcut(int shortcut);

  signals:
    // Why the last pressed combination was refused; empty once a press is taken.
    void hintChanged(const QString& hint);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static bool keepsDialogRole(const QKeyEvent& event);
    static bool clearsTheHotkey(const QKeyEvent& event);
    static bool isPlain(const QKeyEvent& event);
    void take(int shortcut);

    int shortcut_ = 0;
};

}  // namespace vorlinde
