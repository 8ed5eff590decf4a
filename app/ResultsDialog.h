#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/logic/GroupSeparatorRule.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vorlinde {

class BarcodeReport;

// The results dialog ("Barcode(s) read"): the report of a read, the running applications,
// and the two ways of handing the text on: the clipboard, or keystrokes typed into the
// chosen application as a hardware scanner would type them.
class ResultsDialog : public QDialog {
    Q_OBJECT

  public:
    // How the dialog reaches the desktop; the defaults are set by whoever creates it, tests
    // put their own in.
    struct Services {
        std::function<void(QWidget* parent, const QString& text)> showMessage;
        // The application's default error report.
        std::function<void(QWidget* parent, const QString& text)> reportError;
        // The keystroke delay of the setup dialog, in milliseconds.
        std::function<int()> keystrokeDelay;
        std::function<void(int milliseconds)> sleep;
        // Brings the window with this title (or the first one whose title begins with it)
        // to the front; false when there is none.
        std::function<bool(const std::string& title)> activateTargetWindow;
        // What the keystrokes send for a group separator, as the settings say.
        std::function<GroupSeparatorRule()> groupSeparatorRule;
        // Types the UTF-8 text into the window that has the focus, character by character.
        std::function<void(const std::string& text)> typeText;
    };

    explicit ResultsDialog(QWidget* parent = nullptr);
    ~ResultsDialog() override;

    QPlainTextEdit* reportText = nullptr;
    QLabel* applicationsLabel = nullptr;
    QListWidget* applicationList = nullptr;
    QPushButton* copyButton = nullptr;      // "Copy to clipboard"
    QPushButton* sendKeysButton = nullptr;  // "Send as keystrokes to selected application"

    // The data that the clipboard receives and the keystrokes type (with the group
    // separators as the settings say).
    QString barcodeText;

    Services& services() { return services_; }

    // Puts a read's report into the memo and barcodeText, and the application titles (in
    // the order given) into the list.
    void showReport(const BarcodeReport& report, const std::vector<std::string>& titles);
    // Chooses the application of that row of the list, as if the user had clicked it.
    void preselectApplication(std::size_t row);

    // "Copy to clipboard": barcodeText replaces the clipboard's contents; the dialog closes.
    void copyToClipboard();
    // "Send as keystrokes to selected application". A window that is gone or cannot be
    // brought to the front is said, and the dialog stays with its text.
    void sendAsKeystrokes();

  private:
    void buildLayout();
    static QString targetGoneMessage(const QString& title);

    Services services_;
};

}  // namespace vorlinde
