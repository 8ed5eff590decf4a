/*
 * Runs the read command on the workspace picture. It reads the selection when there is one,
 * otherwise the whole capture, and scans it with the symbologies and the Code 39 full-ASCII flag
 * from the current settings. It then shows the results dialog, which it owns for its lifetime. The
 * dialog's services read the settings each time they are called, and pass window activation and
 * typing to the shared TextSender. Before the dialog is shown, the workspace's own windows are
 * left out of the title list, and the window the sender reports as previous is preselected when it
 * is listed.
 */
#include "app/ReadSelectionCommand.h"

#include <exception>

#include <QApplication>

#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/ResultsDialog.h"
#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "app/logic/BarcodeReport.h"
#include "app/logic/RunningApplications.h"
#include "core/Barcode1DReader.h"
#include "image/Image.h"
#include "qtbridge/BitmapConverter.h"

namespace vorlinde {

ReadSelectionCommand::ReadSelectionCommand(MainScreen& mainScreen, const SettingsModel& settings,
                                           TextSender& sender)
    : mainScreen_(mainScreen),
      settings_(settings),
      sender_(sender),
      results_(std::make_unique<ResultsDialog>()) {
    // Shows the dialog modally by default; it can be replaced, as the public showDialog member
    // allows.
    showDialog = [](ResultsDialog& dialog) { dialog.exec(); };
    ResultsDialog::Services& services = results_->services();
    services.showMessage = [this](QWidget* parent, const QString& text) {
        mainScreen_.dialogs().showMessage(parent, text);
    };
    services.reportError = [this](QWidget* parent, const QString& text) {
        mainScreen_.dialogs().reportError(parent, text);
    };
    // Each service reads settings_.current() when it is called, so changes made in the settings
    // dialog apply to the next send without rebuilding anything.
    services.keystrokeDelay = [this] { return settings_.current().values.keyDelay; };
    services.activateTargetWindow = [this](const std::string& title) {
        return sender_.activateTargetWindow(title);
    };
    services.groupSeparatorRule = [this] {
        const SettingsValues& values = settings_.current().values;
        return GroupSeparatorRule(values.groupSeparatorMode, values.groupSeparatorText);
    };
    services.suffix = [this] { return settings_.current().values.suffix; };
    services.typeText = [this](const std::string& text) { sender_.typeText(text); };
}

ReadSelectionCommand::~ReadSelectionCommand() = default;

void ReadSelectionCommand::readSelection() {
    // Exceptions from reading are turned into the default error report rather than leaving the
    // command.
    try {
        readFrom(*mainScreen_.imageView());
    } catch (const std::exception& error) {
        mainScreen_.dialogs().reportError(&mainScreen_, QString::fromLocal8Bit(error.what()));
    }
}

void ReadSelectionCommand::readFrom(const ImageView& view) {
    // Without a selection the whole capture is read, as "Scan and send" reads the screen.
    const QImage picture = view.hasSelection() ? view.copySelection() : view.picture();
    // The picture is null when no screen has been captured yet, or when the chosen copy is empty.
    if (picture.isNull()) {
        mainScreen_.dialogs().showMessage(
            &mainScreen_, QStringLiteral("There is no picture to read: take a screenshot first."));
        return;
    }
    const BarcodeDataArray results = scanPicture(picture, settings_.current().values);
    // An empty result shows a message and leaves the results dialog closed.
    if (results.empty()) {
        mainScreen_.dialogs().showMessage(&mainScreen_, QStringLiteral("No barcode found !"));
        return;
    }
    showResults(results);
}

void ReadSelectionCommand::showResults(const BarcodeDataArray& results) {
    const std::vector<std::string> titles =
        RunningApplications::titles(sender_.topLevelWindows(), ownWindowIds());
    results_->showReport(BarcodeReport(results), titles);
    // Preselects a row only when the sender knows a previous window and that window is among the
    // titles; otherwise the dialog keeps its own default.
    if (const std::optional<TopLevelWindow> previous = sender_.previousWindow()) {
        if (const std::optional<std::size_t> row = RunningApplications::rowOf(titles, *previous)) {
            results_->preselectApplication(*row);
        }
    }
    showDialog(*results_);
}

// The workspace is among the desktop's windows while it reads; it is no place to send to.
std::vector<std::uint64_t> ReadSelectionCommand::ownWindowIds() {
    std::vector<std::uint64_t> ids;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Widgets without a native window report id 0 and are skipped.
        if (window->internalWinId() != 0) {
            ids.push_back(static_cast<std::uint64_t>(window->internalWinId()));
        }
    }
    return ids;
}

BarcodeDataArray ReadSelectionCommand::scanPicture(const QImage& picture,
                                                   const SettingsValues& settings) {
    const Image image(BitmapConverter::toBitmap(picture));
    Barcode1DReader reader;
    reader.setSymbologies(settings.symbologies);
    // The full-ASCII flag is set together with the symbology mask, so both come from the same
    // settings snapshot.
    reader.setCode39FullAscii(settings.code39FullAscii);
    return reader.scan(image);
}

}  // namespace vorlinde
