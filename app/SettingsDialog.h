#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "app/logic/AutostartEntry.h"
#include "app/logic/SettingsValues.h"
#include "core/SymbologyTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vorlinde {

class HotKeyEdit;
class HotkeyField;
class SettingsModel;

// The settings dialog. It shows the settings in effect each time it opens; "Ok" hands the
// edited copy to the model, which saves it, and "Cancel" drops it.
class SettingsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit SettingsDialog(SettingsModel& model, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // The screenshot hotkey, and that of "Scan and send" (none by default).
    HotkeyField* captureHotkey = nullptr;
    HotkeyField* scanHotkey = nullptr;
    // The screenshot hotkey's parts: its field, "Clear" (no hotkey, for those who start
    // captures otherwise or not at all), and why a pressed combination was refused.
    HotKeyEdit* hotkeyEdit = nullptr;
    QPushButton* clearHotkeyButton = nullptr;
    QLabel* hotkeyHint = nullptr;
    QSpinBox* delaySpin = nullptr;
    // One per symbology, in the order of SymbologyTable::all().
    std::array<QCheckBox*, SymbologyTable::SIZE> symbologyChecks{};
    // What the keystrokes send for a group separator, in the order of
    // GroupSeparatorRule::Mode, and the text for "this text"; the text can be edited only
    // while "this text" is chosen.
    QComboBox* groupSeparatorChoice = nullptr;
    QLineEdit* groupSeparatorText = nullptr;
    QCheckBox* code39FullAsciiCheck = nullptr;
    // What follows each barcode typed, in the order of KeystrokeSuffix::Choice.
    QComboBox* suffixChoice = nullptr;
    // "Start with the session": the user's autostart entry, not a stored setting.
    QCheckBox* autostartCheck = nullptr;
    // Where the desktop offers programs no global shortcuts (sway, GNOME before 48): the
    // commands to bind to keys in the desktop's own settings, shown instead of both hotkey
    // fields.
    QLabel* hotkeyCommands = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // How a message box is shown; tests replace it.
    std::function<void(QWidget* parent, const QString& text)> showMessage;

    // The check box of an engine symbology flag; null for a flag the dialog does not offer.
    QCheckBox* symbologyCheck(std::int32_t flag) const;
    // The symbology set of the checked boxes.
    std::int32_t symbologySet() const;
    // What the controls show; values without a control here are those last set.
    SettingsValues values() const;
    void setValues(const SettingsValues& values);

    // "Ok": applies what the controls show, tells when saving failed, and closes.
    void apply();

    // False shows the commands to bind instead of the hotkey fields; the stored hotkeys stay
    // as they are, for a later session that has global shortcuts.
    void setGlobalHotkeysAvailable(bool available);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildLayout();
    QWidget* buildSettingsPage();
    QLayout* buildHandOverRows(QWidget* parent);
    QLayout* buildSuffixRow(QWidget* parent);
    void showGroupSeparatorTextFor(int choice);
    // Writes or removes the autostart entry when the check box differs from it.
    void applyAutostart();
    // The hotkeys, and "Start with the session".
    QWidget* buildBasicGroup(QWidget* page);

    SettingsModel& model_;
    AutostartEntry autostart_;
    // The values last set: those the dialog has no control for go back unchanged.
    SettingsValues shown_;
};

}  // namespace vorlinde
