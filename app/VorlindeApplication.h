#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/logic/CommandLine.h"
#include "platform/TrayIcon.h"

class QAction;
class QMenu;

namespace vorlinde {

class GuideDialog;
class MainScreen;
class PlatformServices;
class ReadSelectionCommand;
class ScanAndSendCommand;
class ScreenshotHotkey;
class SettingsDialog;
class SettingsModel;
class TextSender;

// The shell of the desktop application: the start-up sequence, the long-lived windows, the
// tray icon with its menu and the screenshot hotkey. The application lives in the tray; the
// hotkey captures the screen and shows the main screen maximised, where the user selects a
// barcode and reads it; closing the main screen ends the application.
class VorlindeApplication : public QObject {
    Q_OBJECT

  public:
    // The platform's services outlive the application.
    explicit VorlindeApplication(PlatformServices& platform);
    ~VorlindeApplication() override;

    // Loads the settings, shows the guide first when it is due, then creates the windows
    // and binds the hotkey. Returns once the application sits in the tray. A program
    // started for a command (a key bound to `vorlinde --scan`, say) carries it out at once:
    // the guide waits for a plain start.
    void start(AppCommand startedFor = AppCommand::Start);

    SettingsModel& settings() const { return *settings_; }
    MainScreen* mainScreen() const { return mainScreen_.get(); }
    SettingsDialog* settingsDialog() const { return settingsDialog_.get(); }
    ReadSelectionCommand* readCommand() const { return readCommand_.get(); }
    // Where texts go, with the window the user came from at the last capture.
    TextSender* textSender() const { return textSender_.get(); }
    // The guide while it is open from the tray menu.
    GuideDialog* openGuideDialog() const;

    QMenu* trayMenu = nullptr;
    QAction* restoreAction = nullptr;   // "&Restore main screen"
    QAction* settingsAction = nullptr;  // "&Settings"
    QAction* guideAction = nullptr;     // "Quick start - readme"
    QAction* quitAction = nullptr;      // "&Quit"

    // How dialogs are shown modally, the pause before a capture and how the user is told
    // things; tests replace them.
    std::function<void(GuideDialog& guide)> showGuide;
    std::function<void(SettingsDialog& dialog)> showSettings;
    std::function<void(int milliseconds)> sleep;
    std::function<void(const QString& text)> reportError;

    void trayClicked();
    void showMainScreen();
    void openSettings();
    void openGuideFromMenu();
    // The hotkey's press: records the window the user came from, captures the screen into
    // the main screen and shows it.
    void captureScreen();
    // "Scan and send": reads the whole screen and types the one barcode into the window the
    // user came from.
    void scanAndSend();
    // Another start of the program asked this one to show itself.
    void showRequested();
    // A command of the command line, given to this start or handed over by a later one.
    void perform(vorlinde::AppCommand command);
    // "Quit" or --quit: releases the hotkey and ends the application, whatever window is open.
    void quit();

  signals:
    // "Quit", or the main screen closed without a tray; the hotkey is released: the
    // application ends.
    void finished();

  private:
    void createMainScreen();
    void createScanCommand();
    void createTrayMenu();
    void bindHotkey();
    void bindHotkeys();
    void openGuide();
    void tellRegistrationFailed(const QString& combination);
    void tellCaptureRefused();
    // A message in the tray, or a box that does not wait where there is no tray.
    void tell(const QString& text, TrayIcon::MessageKind kind);
    void mainScreenClosed();

    PlatformServices& platform_;
    bool capturing_ = false;
    QPointer<GuideDialog> openGuide_;
    std::unique_ptr<SettingsModel> settings_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<MainScreen> mainScreen_;
    std::unique_ptr<SettingsDialog> settingsDialog_;
    std::unique_ptr<TextSender> textSender_;
    std::unique_ptr<ReadSelectionCommand> readCommand_;
    std::unique_ptr<ScanAndSendCommand> scanCommand_;
    std::unique_ptr<ScreenshotHotkey> hotkey_;
};

}  // namespace vorlinde
