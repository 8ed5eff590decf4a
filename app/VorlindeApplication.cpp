#include "app/VorlindeApplication.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QThread>
#include <exception>

#include "app/ReadCommand.h"
#include "app/TfHelp.h"
#include "app/TfMainScreen.h"
#include "app/TfSetup.h"
#include "platform/Hotkey.h"
#include "platform/TrayIcon.h"

namespace vorlinde {
namespace {

const QString kTitle = QStringLiteral("Tormvel Vorlinde");

// Hiding the main screen must have reached the screen before it is captured.
constexpr int kHideDelayMilliseconds = 500;

}  // namespace

VorlindeApplication::VorlindeApplication(Services services) : services_(services) {
    showGuide = [](TfHelp& guide) { guide.exec(); };
    showSetup = [](TfSetup& setup) { setup.exec(); };
    sleep = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    reportError = [this](const QString& text) {
        QMessageBox::critical(mainScreen_.get(), kTitle, text);
    };
}

VorlindeApplication::~VorlindeApplication() {
    if (services_.hotkey != nullptr) {
        services_.hotkey->setHandler(nullptr);
    }
    services_.tray.setClickHandler(nullptr);
}

void VorlindeApplication::start() {
    TfMainScreen::ReadProgramVersion();
    // A setup dialog of its own reads every setting; only the StartupHelp flag is kept.
    { const TfSetup loader(services_.store, nullptr, startupHelp_); }
    if (startupHelp_) {
        TfHelp guide(services_.store, startupHelp_);
        showGuide(guide);
    }

    mainScreen_ = std::make_unique<TfMainScreen>(services_.capture);
    connect(mainScreen_.get(), &TfMainScreen::optionsClicked, this, [this] { showSetup(*setup_); });
    connect(mainScreen_.get(), &TfMainScreen::closed, this, &VorlindeApplication::mainScreenClosed);

    buildTrayMenu();
    services_.tray.setEnabled(false);
    services_.tray.setContextMenu(PopupMenu1);
    services_.tray.setClickHandler([this] { TrayIcon1Click(); });
    services_.tray.show();

    setup_ = std::make_unique<TfSetup>(services_.store, services_.hotkey, startupHelp_);
    connect(setup_.get(), &TfSetup::hotkeyPressed, this, &VorlindeApplication::WMHotKey);
    connect(setup_.get(), &TfSetup::hotkeyRegistrationFailed, this,
            &VorlindeApplication::tellRegistrationFailed);
    // The adjust-image tool belongs to the main screen; the results dialog to the read command.
    readCommand_ = std::make_unique<ReadCommand>(*mainScreen_, *setup_);
    connect(mainScreen_.get(), &TfMainScreen::readBarcodeClicked, readCommand_.get(),
            &ReadCommand::SpeedButton20Click);
    if (services_.hotkey != nullptr) {
        services_.hotkey->setHandler([this](int identifier) { setup_->WMHotKey(identifier); });
    }
    setup_->ShortcutRegister();
    services_.tray.setEnabled(true);

    // Without a notification area the main screen is the only way in.
    if (!services_.tray.isAvailable()) {
        showMainScreen();
    }
}

void VorlindeApplication::buildTrayMenu() {
    menu_ = std::make_unique<QMenu>();
    PopupMenu1 = menu_.get();
    Resotoremainscreen1 = PopupMenu1->addAction(QStringLiteral("&Restore main screen"));
    SetHotkey1 = PopupMenu1->addAction(QStringLiteral("&Settings"));
    Quickstartmanual1 = PopupMenu1->addAction(QStringLiteral("Quick start - readme"));
    PopupMenu1->addSeparator();
    Close1 = PopupMenu1->addAction(QStringLiteral("&Close"));
    connect(Resotoremainscreen1, &QAction::triggered, this,
            &VorlindeApplication::Resotoremainscreen1Click);
    connect(SetHotkey1, &QAction::triggered, this, &VorlindeApplication::SetHotkey1Click);
    connect(Quickstartmanual1, &QAction::triggered, this,
            &VorlindeApplication::Quickstartmanual1Click);
    connect(Close1, &QAction::triggered, this, &VorlindeApplication::Close1Click);
}

void VorlindeApplication::showMainScreen() {
    if (mainScreen_) {
        mainScreen_->ShowMaximised();
    }
}

void VorlindeApplication::TrayIcon1Click() {
    showMainScreen();
}

void VorlindeApplication::Resotoremainscreen1Click() {
    showMainScreen();
}

void VorlindeApplication::SetHotkey1Click() {
    if (HelpForm) {
        return;
    }
    if (setup_->isVisible()) {
        setup_->show();
        setup_->raise();
        setup_->activateWindow();
        return;
    }
    showSetup(*setup_);
}

void VorlindeApplication::Quickstartmanual1Click() {
    if (HelpForm || setup_->isVisible()) {
        return;
    }
    openGuide();
}

void VorlindeApplication::openGuide() {
    TfHelp guide(services_.store, startupHelp_);
    HelpForm = &guide;
    showGuide(guide);
    HelpForm = nullptr;
}

void VorlindeApplication::Close1Click() {
    mainScreen_->close();
}

void VorlindeApplication::WMHotKey() {
    // The pause below runs the event loop, where a second press could start a second capture.
    if (capturing_ || !mainScreen_) {
        return;
    }
    capturing_ = true;
    if (mainScreen_->isVisible()) {
        mainScreen_->hide();
        QCoreApplication::processEvents();
        sleep(kHideDelayMilliseconds);
    }
    QString error;
    try {
        mainScreen_->SnapShotPrimaryScreen();
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
    }
    mainScreen_->ShowMaximised();
    capturing_ = false;
    if (!error.isEmpty()) {
        reportError(error);
    }
}

void VorlindeApplication::showRequested() {
    showMainScreen();
}

void VorlindeApplication::tellRegistrationFailed(const QString& combination) {
    const QString text = QStringLiteral(
                             "The hotkey %1 could not be registered: another program is using it. "
                             "Choose another one in Settings.")
                             .arg(combination);
    qWarning("%s", qPrintable(text));
    if (services_.tray.isAvailable()) {
        services_.tray.showMessage(kTitle, text);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, kTitle, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void VorlindeApplication::mainScreenClosed() {
    setup_->unregisterhotkey_f2();
    setup_->hide();
    emit finished();
}

}  // namespace vorlinde
