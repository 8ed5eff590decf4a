/*
 * Runs the tray application. start builds the settings model, main screen, tray menu, settings
 * dialog, text sender and the read and scan commands in an order where each one's dependencies
 * already exist. It then binds both hotkeys from the current settings, and they are bound again
 * whenever the settings are applied. Hotkey presses run captureScreen and scanAndSend, which share
 * the capturing_ guard so neither starts while one is running. The constructor's replaceable hooks
 * show dialogs, pause and report errors; tell routes messages to the tray or a box, and quit ends
 * with finished.
 */
#include "app/VorlindeApplication.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QThread>
#include <exception>

#include "app/GuideDialog.h"
#include "app/MainScreen.h"
#include "app/ReadSelectionCommand.h"
#include "app/ScanAndSendCommand.h"
#include "app/ScreenshotHotkey.h"
#include "app/SettingsDialog.h"
#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "app/logic/SendKeysInterpreter.h"
#include "platform/PlatformServices.h"
#include "platform/ScreenCapture.h"
#include "platform/TrayIcon.h"

namespace vorlinde {
namespace {

const QString TITLE = QStringLiteral("Tormvel Vorlinde");

// Hiding the main screen must have reached the screen before it is captured.
constexpr int HIDE_DELAY_MILLISECONDS = 500;

// Given to the TextSender for its messages; the text is read as Latin-1 and shown under
// SendKeysInterpreter's caption.
void showKeyStringMessage(std::string_view message) {
    QMessageBox::information(nullptr, QString::fromLatin1(SendKeysInterpreter::MESSAGE_CAPTION),
                             QString::fromLatin1(message));
}

}  // namespace

VorlindeApplication::VorlindeApplication(PlatformServices& platform) : platform_(platform) {
    showGuide = [](GuideDialog& guide) { guide.exec(); };
    showSettings = [](SettingsDialog& dialog) { dialog.exec(); };
    sleep = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    reportError = [this](const QString& text) {
        // The main screen is the box's parent once it exists; before createMainScreen the box has
        // none.
        QMessageBox::critical(mainScreen_.get(), TITLE, text);
    };
}

VorlindeApplication::~VorlindeApplication() {
    // The tray outlives the application and the handler set in start captures this, so the handler
    // is removed before the object goes.
    platform_.trayIcon().setClickHandler(nullptr);
}

GuideDialog* VorlindeApplication::openGuideDialog() const {
    return openGuide_;
}

void VorlindeApplication::start(AppCommand startedFor) {
    MainScreen::readProgramVersion();
    settings_ = std::make_unique<SettingsModel>(platform_.settingsStore());
    // The guide comes only when the settings ask for it and the program was started plainly, not
    // for a command.
    if (settings_->current().startupHelp && startedFor == AppCommand::Start) {
        GuideDialog guide(*settings_);
        showGuide(guide);
    }

    createMainScreen();
    createTrayMenu();
    TrayIcon& tray = platform_.trayIcon();
    // The tray stays disabled until the settings dialog, the commands and the hotkeys exist, since
    // its menu actions use them.
    tray.setEnabled(false);
    tray.setContextMenu(trayMenu);
    tray.setClickHandler([this] { trayClicked(); });
    tray.show();

    settingsDialog_ = std::make_unique<SettingsDialog>(*settings_);
    settingsDialog_->setGlobalHotkeysAvailable(platform_.hotkey() != nullptr);
    textSender_ = std::make_unique<TextSender>(platform_, showKeyStringMessage);
    readCommand_ = std::make_unique<ReadSelectionCommand>(*mainScreen_, *settings_, *textSender_);
    connect(mainScreen_.get(), &MainScreen::readRequested, readCommand_.get(),
            &ReadSelectionCommand::readSelection);
    // Must follow readCommand_ and textSender_: the scan command is built on *textSender_, and its
    // chooseAmong calls readCommand_.
    createScanCommand();
    bindHotkey();
    tray.setEnabled(true);

    // Without a notification area the main screen is the only way in.
    if (!tray.isAvailable()) {
        showMainScreen();
    }
}

void VorlindeApplication::createMainScreen() {
    mainScreen_ = std::make_unique<MainScreen>(platform_.screenCapture());
    connect(mainScreen_.get(), &MainScreen::settingsRequested, this,
            [this] { showSettings(*settingsDialog_); });
    connect(mainScreen_.get(), &MainScreen::closed, this, &VorlindeApplication::mainScreenClosed);
}

void VorlindeApplication::createScanCommand() {
    scanCommand_ = std::make_unique<ScanAndSendCommand>(*settings_, *textSender_);
    ScanAndSendCommand::Services& services = scanCommand_->services();
    services.captureScreen = [this] {
        ScreenCapture& capture = platform_.screenCapture();
        const QSize screen = capture.primaryScreenSize();
        // The scan always reads the whole primary screen, starting from its top-left corner at (0,
        // 0).
        return capture.capture(0, 0, screen.width(), screen.height());
    };
    services.captureError = [this] { return platform_.screenCapture().errorText(); };
    services.chooseAmong = [this](const BarcodeDataArray& results) {
        readCommand_->showResults(results);
    };
    services.tell = [this](const QString& text, TrayIcon::MessageKind kind) { tell(text, kind); };
    services.copyToClipboard = [](const QString& data) {
        QGuiApplication::clipboard()->setText(data, QClipboard::Clipboard);
    };
    // Goes through the member hook, so a test's replacement of sleep also applies to the scan.
    services.sleep = [this](int milliseconds) { sleep(milliseconds); };
}

void VorlindeApplication::createTrayMenu() {
    menu_ = std::make_unique<QMenu>();
    trayMenu = menu_.get();
    restoreAction = trayMenu->addAction(QStringLiteral("&Restore main screen"));
    settingsAction = trayMenu->addAction(QStringLiteral("&Settings"));
    guideAction = trayMenu->addAction(QStringLiteral("Quick start - readme"));
    trayMenu->addSeparator();
    quitAction = trayMenu->addAction(QStringLiteral("&Quit"));
    connect(restoreAction, &QAction::triggered, this, &VorlindeApplication::showMainScreen);
    connect(settingsAction, &QAction::triggered, this, &VorlindeApplication::openSettings);
    connect(guideAction, &QAction::triggered, this, &VorlindeApplication::openGuideFromMenu);
    connect(quitAction, &QAction::triggered, this, &VorlindeApplication::quit);
}

// The press goes straight to the capture. Every "Ok" of the settings dialog binds the
// combination again, changed or not, so that one refused before is tried once more.
void VorlindeApplication::bindHotkey() {
    hotkey_ = std::make_unique<ScreenshotHotkey>(platform_.hotkey());
    connect(hotkey_.get(), &ScreenshotHotkey::pressed, this, &VorlindeApplication::captureScreen);
    connect(hotkey_.get(), &ScreenshotHotkey::registrationFailed, this,
            &VorlindeApplication::tellRegistrationFailed);
    connect(hotkey_.get(), &ScreenshotHotkey::scanPressed, this, &VorlindeApplication::scanAndSend);
    connect(settings_.get(), &SettingsModel::applied, this, &VorlindeApplication::bindHotkeys);
    bindHotkeys();
}

void VorlindeApplication::bindHotkeys() {
    hotkey_->bind(settings_->current().values.shortcut);
    hotkey_->bindScan(settings_->current().values.scanShortcut);
}

void VorlindeApplication::showMainScreen() {
    if (mainScreen_) {
        mainScreen_->showMaximisedInFront();
    }
}

void VorlindeApplication::trayClicked() {
    showMainScreen();
}

void VorlindeApplication::openSettings() {
    if (openGuide_) {
        return;
    }
    // An open settings dialog is brought to the front instead of running showSettings a second
    // time. While the guide is open, settings are not opened at all.
    if (settingsDialog_->isVisible()) {
        settingsDialog_->show();
        settingsDialog_->raise();
        settingsDialog_->activateWindow();
        return;
    }
    showSettings(*settingsDialog_);
}

void VorlindeApplication::openGuideFromMenu() {
    // The guide from the menu is refused while a guide or the settings dialog is open.
    if (openGuide_ || settingsDialog_->isVisible()) {
        return;
    }
    openGuide();
}

void VorlindeApplication::openGuide() {
    GuideDialog guide(*settings_);
    // The guide lives on the stack only for the length of showGuide. openGuide_ points at it
    // meanwhile, which is how openSettings and openGuideFromMenu see that it is open.
    openGuide_ = &guide;
    showGuide(guide);
    openGuide_ = nullptr;
}

void VorlindeApplication::captureScreen() {
    // The pause below runs the event loop, where a second press could start a second capture.
    if (capturing_ || !mainScreen_) {
        return;
    }
    capturing_ = true;
    if (textSender_) {
        // The text sender records the window the user came from, given our own window ids, before
        // the main screen is hidden.
        textSender_->recordPreviousWindow(ReadSelectionCommand::ownWindowIds());
    }
    const bool wasShown = mainScreen_->isVisible();
    if (wasShown) {
        mainScreen_->hide();
        QCoreApplication::processEvents();
        sleep(HIDE_DELAY_MILLISECONDS);
    }
    QString error;
    bool captured = false;
    try {
        captured = mainScreen_->capturePrimaryScreen();
    } catch (const std::exception& failure) {
        // A thrown capture error becomes the text reported below; captured stays false.
        error = QString::fromLocal8Bit(failure.what());
    }
    // A refused capture shows no workspace of its own: an empty one would pass for a
    // picture of a blank screen. The one the user had comes back unchanged.
    if (captured || !error.isEmpty() || wasShown) {
        // When the capture succeeded or failed with an error, the workspace is shown. When it was
        // refused while shown, it comes back. When it was refused while hidden, it stays hidden
        // and only the warning below is given.
        mainScreen_->showMaximisedInFront();
    }
    // The flag is cleared before reporting, so a press that arrives while the error box is open is
    // not turned away by the guard.
    capturing_ = false;
    if (!error.isEmpty()) {
        reportError(error);
    } else if (!captured) {
        tellCaptureRefused();
    }
}

void VorlindeApplication::tellCaptureRefused() {
    QString text = platform_.screenCapture().errorText();
    if (text.isEmpty()) {
        // Falls back to a fixed text when the capture gives no reason.
        text = QStringLiteral("The screen could not be captured.");
    }
    qWarning("%s", qPrintable(text));
    tell(text, TrayIcon::MessageKind::Warning);
}

void VorlindeApplication::scanAndSend() {
    // A non-null scanCommand_ means start has also made mainScreen_ and textSender_, which are
    // used below without checks.
    if (capturing_ || !scanCommand_) {
        return;
    }
    capturing_ = true;
    textSender_->recordPreviousWindow(ReadSelectionCommand::ownWindowIds());
    // Our own windows are no part of the screen the user wants read.
    if (mainScreen_->isVisible()) {
        mainScreen_->hide();
        QCoreApplication::processEvents();
        sleep(HIDE_DELAY_MILLISECONDS);
    }
    // The scan runs to its end before the flag is cleared; the main screen is not shown again
    // here.
    scanCommand_->scan();
    capturing_ = false;
}

void VorlindeApplication::showRequested() {
    showMainScreen();
}

void VorlindeApplication::perform(AppCommand command) {
    switch (command) {
        case AppCommand::Start:
            showRequested();
            break;
        case AppCommand::Capture:
            captureScreen();
            break;
        case AppCommand::Scan:
            scanAndSend();
            break;
        case AppCommand::Quit:
            quit();
            break;
        case AppCommand::Help:
        case AppCommand::Version:
            // Answered by the starting process; they never reach a running instance.
            break;
    }
}

void VorlindeApplication::tellRegistrationFailed(const QString& combination) {
    const QString text = QStringLiteral(
                             "The hotkey %1 could not be registered: another program is using it. "
                             "Choose another one in Settings.")
                             .arg(combination);
    qWarning("%s", qPrintable(text));
    tell(text, TrayIcon::MessageKind::Warning);
}

void VorlindeApplication::tell(const QString& text, TrayIcon::MessageKind kind) {
    TrayIcon& tray = platform_.trayIcon();
    if (tray.isAvailable()) {
        tray.showMessage(TITLE, text, kind);
        return;
    }
    const QMessageBox::Icon icon =
        kind == TrayIcon::MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    // Without a tray, a non-modal box that deletes itself on close is shown, so tell returns at
    // once instead of waiting.
    auto* box = new QMessageBox(icon, TITLE, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// Alt+F4 or the window's close button put the workspace away like Esc while the tray icon
// holds the program: ending it there took the hotkey from a user who only meant to close a
// window. Without a tray, closing is the only way out.
void VorlindeApplication::mainScreenClosed() {
    if (!platform_.trayIcon().isAvailable()) {
        quit();
    }
}

void VorlindeApplication::quit() {
    if (hotkey_) {
        // The hotkeys are released first and finished is emitted after the windows are hidden;
        // ending the application is left to whoever listens.
        hotkey_->release();
    }
    if (mainScreen_) {
        mainScreen_->hide();
    }
    if (settingsDialog_) {
        settingsDialog_->hide();
    }
    emit finished();
}

}  // namespace vorlinde
