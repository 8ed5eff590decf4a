#pragma once

#include <QObject>
#include <QString>
#include <set>

namespace vorlinde {

class Hotkey;

// The application's hotkeys: the screenshot hotkey and the "Scan and send" one. Binds the
// combinations of the settings through the platform's hotkey service and tells which was
// pressed.
class ScreenshotHotkey : public QObject {
    Q_OBJECT

  public:
    // The identifiers the combinations are registered under.
    static constexpr int IDENTIFIER = 0xC001;
    static constexpr int SCAN_IDENTIFIER = 0xC002;

    // `hotkey` is null where the session has no global hotkeys; nothing is bound then.
    explicit ScreenshotHotkey(Hotkey* hotkey);
    ~ScreenshotHotkey() override;
    ScreenshotHotkey(const ScreenshotHotkey&) = delete;
    ScreenshotHotkey& operator=(const ScreenshotHotkey&) = delete;

    // Binds `shortcut` (ShortcutText's encoding), releasing the previous combination first
    // so that a changed hotkey replaces it at once. A refused combination is announced
    // through registrationFailed; no key at all binds nothing and is no failure.
    bool bind(int shortcut);
    // The same for "Scan and send".
    bool bindScan(int shortcut);
    // Releases both.
    void release();

  signals:
    void pressed();
    void scanPressed();
    // The combination as shortcut text, for telling the user.
    void registrationFailed(const QString& combination);

  private:
    bool bindAs(int identifier, int shortcut);
    void releaseOne(int identifier);
    void activated(int identifier);

    Hotkey* hotkey_;
    std::set<int> bound_;
};

}  // namespace vorlinde
