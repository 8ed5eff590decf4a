#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vorlinde {

class BarcodeReport;

// The results dialog ("Barcode(s) read"): the report of a read, the running applications,
// and the two ways of handing the text on: the clipboard, or keystrokes typed into the
// chosen application as a hardware scanner would type them.
class TfBarcodes : public QDialog {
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
        // Types the UTF-8 text into the window that has the focus, character by character.
        std::function<void(const std::string& text)> typeText;
    };

    explicit TfBarcodes(QWidget* parent = nullptr);
    ~TfBarcodes() override;

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Copy to clipboard"
    QPushButton* Button2 = nullptr;  // "Send as keystrokes to selected application"

    // The content that the clipboard and the keystrokes receive.
    QString BarcodeText;

    Services& services() { return services_; }

    // Puts a read's report into the memo and BarcodeText, and the application titles (in
    // the order given) into the list.
    void showReport(const BarcodeReport& report, const std::vector<std::string>& titles);

    // "Copy to clipboard": BarcodeText replaces the clipboard's contents; the dialog closes.
    void Button1Click();
    // "Send as keystrokes to selected application".
    void Button2Click();

  private:
    void buildLayout();

    Services services_;
};

}  // namespace vorlinde
