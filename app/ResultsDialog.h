#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/logic/BarcodeReport.h"
#include "app/logic/GroupSeparatorRule.h"
#include "app/logic/KeystrokeSuffix.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vorlinde {

// The results dialog ("Barcodes read"): one row per barcode read, the running applications,
// and the two ways of handing the data on: the clipboard, or keystrokes typed into the
// chosen application as a hardware scanner would type them. Both take the rows the user
// has selected, or every row when none is.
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
        // What follows each barcode typed, as the settings say.
        std::function<KeystrokeSuffix::Choice()> suffix;
        // Types the UTF-8 text into the window that has the focus, character by character.
        std::function<void(const std::string& text)> typeText;
    };

    static constexpr int SYMBOLOGY_COLUMN = 0;
    static constexpr int DATA_COLUMN = 1;

    explicit ResultsDialog(QWidget* parent = nullptr);
    ~ResultsDialog() override;

    QLabel* headlineLabel = nullptr;  // "1 barcode read."
    QTableWidget* barcodeTable = nullptr;
    QLabel* applicationsLabel = nullptr;
    QListWidget* applicationList = nullptr;
    QPushButton* copyButton = nullptr;      // "Copy to clipboard"
    QPushButton* sendKeysButton = nullptr;  // "Send as keystrokes to selected application"

    // The data of every row as the clipboard receives them (with the group separators as
    // the symbols hold them).
    QString barcodeText;

    Services& services() { return services_; }

    // Puts a read's barcodes into the table and barcodeText, and the application titles (in
    // the order given) into the list.
    void showReport(const BarcodeReport& report, const std::vector<std::string>& titles);
    // Chooses the application of that row of the list, as if the user had clicked it.
    void preselectApplication(std::size_t row);

    // The data of the selected rows, every row's when none is selected.
    QString chosenText() const;
    // Ctrl+C on the table: the chosen rows' data replace the clipboard's contents.
    void copyChosenRows();
    // "Copy to clipboard": as Ctrl+C, then the dialog closes.
    void copyToClipboard();
    // "Send as keystrokes to selected application": the chosen rows, each followed by the
    // suffix of the settings. A window that is gone or cannot be brought to the front is
    // said, and the dialog stays with its text.
    void sendAsKeystrokes();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout();
    void buildTable();
    void fillTable();
    std::vector<std::size_t> chosenRows() const;
    static QString targetGoneMessage(const QString& title);

    Services services_;
    BarcodeReport report_;
};

}  // namespace vorlinde
