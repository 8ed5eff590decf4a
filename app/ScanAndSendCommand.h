#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>

#include "core/BarcodeData.h"
#include "platform/TrayIcon.h"

namespace vorlinde {

class SettingsModel;
class TextSender;

// "Scan and send", one key from barcode to target as with a hardware scanner: reads the
// whole screen and types the one barcode on it into the window the user was working in.
// Several barcodes go to the results dialog, where the user picks; none, and every failure,
// is said, and text that cannot be typed is left on the clipboard rather than lost.
class ScanAndSendCommand {
  public:
    // How the command reaches the desktop; the application sets them, tests put their own in.
    struct Services {
        // The whole primary screen as it is now; a null picture when it cannot be copied.
        std::function<QImage()> captureScreen;
        // Why the last capture gave no picture, as a sentence; empty when nobody knows.
        std::function<QString()> captureError;
        // Shows the results of a read with several barcodes for the user to choose.
        std::function<void(const BarcodeDataArray& results)> chooseAmong;
        // A short message for the user (the tray's, where there is one).
        std::function<void(const QString& text, TrayIcon::MessageKind kind)> tell;
        std::function<void(const QString& data)> copyToClipboard;
        std::function<void(int milliseconds)> sleep;
    };

    // The window the user came from must be recorded in `sender` before scan() is called.
    ScanAndSendCommand(const SettingsModel& settings, TextSender& sender);

    Services& services() { return services_; }

    void scan();

    // What the user is told after a send: the data with control characters made visible.
    static QString sentMessage(const std::string& data);

  private:
    QString captureFailedMessage() const;
    void send(const BarcodeData& result);
    void keepOnClipboard(const std::string& data, const QString& reason);

    const SettingsModel& settings_;
    TextSender& sender_;
    Services services_;
};

}  // namespace vorlinde
