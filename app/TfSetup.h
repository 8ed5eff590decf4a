#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "app/logic/SettingsValues.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace vorlinde {

class Hotkey;
class HotKeyEdit;
class SettingsStore;

// The setup dialog. Its controls are the live settings: the read command looks at the
// symbology boxes and the delay box when it needs them, and an edit stays in effect after
// "Cancel" without being saved. The settings file is written by "Ok" only.
class TfSetup : public QDialog {
    Q_OBJECT

  public:
    // The identifier the screenshot hotkey is registered under.
    static constexpr int HOTKEY_IDENTIFIER = 0xC001;

    // Loads the settings into the controls and the StartupHelp flag (FormCreate). The flag
    // is program-wide and outlives the dialog; hotkey may be null where there is none.
    TfSetup(SettingsStore& store, Hotkey* hotkey, bool& startupHelp, QWidget* parent = nullptr);
    ~TfSetup() override;

    HotKeyEdit* HotKey1 = nullptr;
    QSpinBox* seDelay = nullptr;
    QCheckBox* cbCode128 = nullptr;
    QCheckBox* cbEAN8 = nullptr;
    QCheckBox* cbEAN13 = nullptr;
    QCheckBox* cbUPCA = nullptr;
    QCheckBox* cbUPCE = nullptr;
    QCheckBox* cbCODE39 = nullptr;
    QCheckBox* cbINTERLEAVED25 = nullptr;
    QCheckBox* cbIDENTCODE = nullptr;
    QPushButton* Button1 = nullptr;  // "Ok"
    QPushButton* Button2 = nullptr;  // "Cancel"

    // Identifier of the registered hotkey; 0 before the first registration.
    int HotkeyAtom = 0;

    // How a message box is shown; tests replace it.
    std::function<void(QWidget* parent, const QString& text)> showMessage;

    // The symbology set of the checked boxes, added in the dialog's order.
    std::int32_t symbologySet() const;
    SettingsValues values() const;
    void setValues(const SettingsValues& values);

    // Registers the combination in HotKey1 under HotkeyAtom. A refused registration is
    // announced through hotkeyRegistrationFailed.
    bool ShortcutRegister();
    // Releases the hotkey.
    void unregisterhotkey_f2();

    // "Ok": saves, registers the hotkey again (releasing the previous one first) and closes.
    void Button1Click();
    // "Cancel": closes; nothing is written and no control is reset.
    void Button2Click();
    // The hotkey was pressed; identifier says which registration it came through.
    void WMHotKey(int identifier);

  signals:
    void hotkeyPressed();
    // The combination as shortcut text, for telling the user.
    void hotkeyRegistrationFailed(const QString& combination);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void buildLayout();
    QWidget* buildSettingsPage();
    std::array<QCheckBox*, 8> symbologyBoxes() const;

    SettingsStore& store_;
    Hotkey* hotkey_;
    bool& startupHelp_;
};

}  // namespace vorlinde
