/*
 * Captures the whole screen, reads it with the same engine and settings as the read command, and
 * types a single barcode into the window recorded in the text sender. scan runs capture, read,
 * then either hands several results to chooseAmong or calls send; send activates the window, waits
 * keyDelay, then types. Every outcome is reported through tell, and when activation or typing
 * fails the data goes to the clipboard.
 */
#include "app/ScanAndSendCommand.h"

#include <exception>

#include "app/ReadSelectionCommand.h"
#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "app/logic/ControlPictures.h"
#include "app/logic/GroupSeparatorRule.h"
#include "app/logic/KeystrokeSuffix.h"

namespace vorlinde {

ScanAndSendCommand::ScanAndSendCommand(const SettingsModel& settings, TextSender& sender)
    : settings_(settings), sender_(sender) {}

void ScanAndSendCommand::scan() {
    const QImage screen = services_.captureScreen();
    // A null picture means the capture failed; the message uses captureError's reason when there
    // is one.
    if (screen.isNull()) {
        services_.tell(captureFailedMessage(), TrayIcon::MessageKind::Warning);
        return;
    }
    const BarcodeDataArray results =
        ReadSelectionCommand::scanPicture(screen, settings_.current().values);
    if (results.empty()) {
        services_.tell(QStringLiteral("No barcode found on the screen."),
                       TrayIcon::MessageKind::Warning);
        return;
    }
    // Nothing is typed here; the user picks in the results dialog.
    if (results.size() > 1) {
        services_.chooseAmong(results);
        return;
    }
    send(results.front());
}

QString ScanAndSendCommand::captureFailedMessage() const {
    // captureError is optional and is called only when set; an empty reason falls back to the
    // generic sentence.
    const QString reason = services_.captureError ? services_.captureError() : QString();
    if (reason.isEmpty()) {
        return QStringLiteral("The screen could not be captured: nothing was read.");
    }
    return reason + QStringLiteral(" Nothing was read.");
}

void ScanAndSendCommand::send(const BarcodeData& result) {
    const std::string& data = result.getData();
    if (!sender_.activatePreviousWindow()) {
        keepOnClipboard(data, QStringLiteral("The window you came from could not be brought to "
                                             "the front, so nothing was typed."));
        return;
    }
    const SettingsValues& values = settings_.current().values;
    // The delay comes between activation and typing.
    services_.sleep(values.keyDelay);
    try {
        // The rule is built from the current settings on every send; an exception from it or from
        // typing keeps the data on the clipboard.
        const GroupSeparatorRule separator(values.groupSeparatorMode, values.groupSeparatorText);
        sender_.typeText(
            KeystrokeSuffix::typedText(values.suffix, {separator.keystrokeText(data)}));
    } catch (const std::exception& error) {
        keepOnClipboard(data, QString::fromLocal8Bit(error.what()));
        return;
    }
    services_.tell(sentMessage(data), TrayIcon::MessageKind::Information);
}

void ScanAndSendCommand::keepOnClipboard(const std::string& data, const QString& reason) {
    // Latin-1 again gives one character per byte of data.
    services_.copyToClipboard(QString::fromLatin1(data.data(), qsizetype(data.size())));
    services_.tell(
        reason + QStringLiteral(" The barcode is on the clipboard: paste it with Ctrl+V."),
        TrayIcon::MessageKind::Warning);
}

QString ScanAndSendCommand::sentMessage(const std::string& data) {
    return QStringLiteral("Sent: %1").arg(QString::fromStdString(ControlPictures::visible(data)));
}

}  // namespace vorlinde
