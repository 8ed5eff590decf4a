#pragma once

#include <QObject>
#include <QString>

namespace vorlinde {

class Hotkey;

// The screenshot hotkey: binds the combination of the settings through the platform's
// hotkey service and tells when it is pressed.
class ScreenshotHotkey : public QObject {
    Q_OBJECT

  public:
    // The identifier the combination is registered under.
    static constexpr int IDENTIFIER = 0xC001;

    // `hotkey` is null where the session has no global hotkeys; nothing is bound then.
    explicit ScreenshotHotkey(Hotkey* hotkey);
    ~ScreenshotHotkey() override;
    ScreenshotHotkey(const ScreenshotHotkey&) = delete;
    ScreenshotHotkey& operator=(const ScreenshotHotkey&) = delete;

    // Binds `shortcut` (ShortcutText's encoding), releasing the previous combination first
    // so that a changed hotkey replaces it at once. A refused combination is announced
    // through registrationFailed; no key at all binds nothing and is no failure.
    bool bind(int shortcut);
    void release();

  signals:
    void pressed();
    // The combination as shortcut text, for telling the user.
    void registrationFailed(const QString& combination);

  private:
    void activated(int identifier);

    Hotkey* hotkey_;
    bool bound_ = false;
};

}  // namespace vorlinde
