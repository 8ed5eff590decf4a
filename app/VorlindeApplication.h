#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace vorlinde {

class Hotkey;
class ReadCommand;
class ScreenCapture;
class SettingsStore;
class TfHelp;
class TfMainScreen;
class TfSetup;
class TrayIcon;

// The shell of the desktop application: the start-up sequence, the long-lived windows, the
// tray icon with its menu and the screenshot hotkey. The application lives in the tray; the
// hotkey captures the screen and shows the main screen maximised, and closing the main
// screen ends it.
class VorlindeApplication : public QObject {
    Q_OBJECT

  public:
    struct Services {
        SettingsStore& store;
        ScreenCapture& capture;
        // Null where global hotkeys are not available.
        Hotkey* hotkey;
        TrayIcon& tray;
    };

    explicit VorlindeApplication(Services services);
    ~VorlindeApplication() override;

    // Loads the settings, shows the guide first when it is due, then creates the windows
    // and registers the hotkey. Returns once the application sits in the tray.
    void start();

    TfMainScreen* mainScreen() const { return mainScreen_.get(); }
    TfSetup* setup() const { return setup_.get(); }
    ReadCommand* readCommand() const { return readCommand_.get(); }
    bool startupHelp() const { return startupHelp_; }

    // The guide while it is open from the tray menu.
    QPointer<TfHelp> HelpForm;

    QMenu* PopupMenu1 = nullptr;
    QAction* Resotoremainscreen1 = nullptr;  // "&Restore main screen"
    QAction* SetHotkey1 = nullptr;           // "&Settings"
    QAction* Quickstartmanual1 = nullptr;    // "Quick start - readme"
    QAction* Close1 = nullptr;               // "&Close"

    // How dialogs are shown modally, the pause before a capture and how the user is told
    // things; tests replace them.
    std::function<void(TfHelp& guide)> showGuide;
    std::function<void(TfSetup& setup)> showSetup;
    std::function<void(int milliseconds)> sleep;
    std::function<void(const QString& text)> reportError;

    void TrayIcon1Click();
    void Resotoremainscreen1Click();
    void SetHotkey1Click();
    void Quickstartmanual1Click();
    void Close1Click();
    // The hotkey's capture sequence, once the identifier has been checked.
    void WMHotKey();
    // Another start of the program asked this one to show itself.
    void showRequested();

  signals:
    // The main screen has closed and the hotkey is released: the application ends.
    void finished();

  private:
    void buildTrayMenu();
    void showMainScreen();
    void openGuide();
    void tellRegistrationFailed(const QString& combination);
    void mainScreenClosed();

    Services services_;
    bool startupHelp_ = true;
    bool capturing_ = false;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<TfMainScreen> mainScreen_;
    std::unique_ptr<TfSetup> setup_;
    std::unique_ptr<ReadCommand> readCommand_;
};

}  // namespace vorlinde
