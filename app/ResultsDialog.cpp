/*
 * Shows one read's barcodes in a read-only table next to the titles of the running applications,
 * and hands the chosen rows on either to the clipboard or as typed keystrokes. showReport copies
 * the report into report_, and every later action reads from that copy. chosenRows gives the
 * selected rows, or every row when none is selected, and both copying and sending use it. All
 * desktop effects go through services_, so the creator must replace the constructor's defaults
 * before sending can type anything. The dialog closes with accept only after a copy or a send that
 * succeeds.
 */
#include "app/ResultsDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <exception>

namespace vorlinde {
namespace {

// Latin-1 maps each byte to the code point of the same value, so every byte of barcode data
// becomes exactly one character, whatever its value.
QString fromLatin1(const std::string& data) {
    return QString::fromLatin1(data.data(), static_cast<qsizetype>(data.size()));
}

// Leaves out ItemIsEditable; with NoEditTriggers on the table, cells can be selected but never
// edited.
QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ResultsDialog::ResultsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Barcodes read"));
    setModal(true);
    buildLayout();
    // Until replaced, activation always fails, so sendAsKeystrokes only reports the window as
    // gone, and that report is itself a no-op; the sleep blocks the calling thread, which here is
    // the GUI thread.
    services_.keystrokeDelay = [] { return 1000; };
    services_.sleep = [](int milliseconds) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    };
    services_.activateTargetWindow = [](const std::string&) { return false; };
    services_.groupSeparatorRule = [] {
        return GroupSeparatorRule(GroupSeparatorRule::Mode::Character, std::string());
    };
    services_.suffix = [] { return KeystrokeSuffix::Choice::Nothing; };
    services_.typeText = [](const std::string&) {};
    services_.showMessage = [](QWidget*, const QString&) {};
    services_.reportError = [](QWidget*, const QString&) {};
}

ResultsDialog::~ResultsDialog() = default;

void ResultsDialog::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    headlineLabel = new QLabel(this);
    buildTable();
    applicationsLabel = new QLabel(QStringLiteral("Running applications:"), this);
    applicationList = new QListWidget(this);
    applicationList->setAccessibleName(QStringLiteral("Running applications"));
    applicationsLabel->setBuddy(applicationList);
    copyButton = new QPushButton(QStringLiteral("Copy to clipboard"), this);
    copyButton->setToolTip(
        QStringLiteral("Copies the selected rows, or every row when none is selected"));
    sendKeysButton =
        new QPushButton(QStringLiteral("Send as keystrokes to selected application"), this);
    layout->addWidget(headlineLabel);
    layout->addWidget(barcodeTable);
    layout->addWidget(applicationsLabel);
    layout->addWidget(applicationList);
    layout->addWidget(copyButton);
    layout->addWidget(sendKeysButton);
    // A fixed dialog border: the size is the layout's and cannot be changed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With SetFixedSize, these fixed widths decide the dialog's size.
    applicationList->setFixedSize(460, 140);
    connect(copyButton, &QPushButton::clicked, this, &ResultsDialog::copyToClipboard);
    connect(sendKeysButton, &QPushButton::clicked, this, &ResultsDialog::sendAsKeystrokes);
}

void ResultsDialog::buildTable() {
    barcodeTable = new QTableWidget(0, 2, this);
    barcodeTable->setHorizontalHeaderLabels({QStringLiteral("Symbology"), QStringLiteral("Data")});
    barcodeTable->setAccessibleName(QStringLiteral("Barcodes read"));
    // Whole-row selection makes selectedRows in chosenRows report every row the user touched, and
    // extended mode lets Ctrl and Shift pick several rows.
    barcodeTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    barcodeTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    barcodeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    barcodeTable->verticalHeader()->hide();
    barcodeTable->horizontalHeader()->setSectionResizeMode(SYMBOLOGY_COLUMN,
                                                           QHeaderView::ResizeToContents);
    barcodeTable->horizontalHeader()->setStretchLastSection(true);
    barcodeTable->setWordWrap(false);
    barcodeTable->setFixedSize(460, 150);
    // Key presses on the table reach eventFilter first, which lets Ctrl+C be taken over.
    barcodeTable->installEventFilter(this);
}

// The view's own Ctrl+C would copy the shown text of one cell, control pictures and all;
// the user who has selected rows wants their data.
bool ResultsDialog::eventFilter(QObject* watched, QEvent* event) {
    // matches(QKeySequence::Copy) follows the platform's copy binding; returning true consumes the
    // event so the table's own copy never runs.
    if (watched == barcodeTable && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyChosenRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ResultsDialog::showReport(const BarcodeReport& report,
                               const std::vector<std::string>& titles) {
    // The table shows each row's shownData, while barcodeText and both hand-overs use the report's
    // data.
    report_ = report;
    headlineLabel->setText(QString::fromStdString(report_.headline()));
    barcodeText = fromLatin1(report_.barcodeText());
    fillTable();
    // The list is rebuilt, so list row i is titles[i]; preselectApplication relies on that index.
    applicationList->clear();
    for (const std::string& title : titles) {
        applicationList->addItem(QString::fromStdString(title));
    }
}

void ResultsDialog::fillTable() {
    // Clears the previous read's selection first so it does not carry over to the new rows at the
    // same indexes.
    barcodeTable->clearSelection();
    barcodeTable->setRowCount(static_cast<int>(report_.count()));
    for (std::size_t i = 0; i < report_.count(); ++i) {
        const BarcodeReport::Row& row = report_.rows()[i];
        const int tableRow = static_cast<int>(i);
        barcodeTable->setItem(tableRow, SYMBOLOGY_COLUMN,
                              readOnlyItem(QString::fromStdString(row.symbology)));
        QTableWidgetItem* dataItem = readOnlyItem(QString::fromStdString(row.shownData));
        // Word wrap is off and the cell may be cut short, so the tooltip carries the full shown
        // text.
        dataItem->setToolTip(dataItem->text());
        barcodeTable->setItem(tableRow, DATA_COLUMN, dataItem);
    }
    // Leaves no current cell, so nothing starts out selected and both actions default to every
    // row.
    barcodeTable->setCurrentCell(-1, -1);
}

void ResultsDialog::preselectApplication(std::size_t row) {
    applicationList->setCurrentRow(static_cast<int>(row));
}

// With no rows selected, a two-row report gives {0, 1} from allIndexes.
std::vector<std::size_t> ResultsDialog::chosenRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : barcodeTable->selectionModel()->selectedRows()) {
        rows.push_back(static_cast<std::size_t>(index.row()));
    }
    return rows.empty() ? report_.allIndexes() : rows;
}

QString ResultsDialog::chosenText() const {
    return fromLatin1(report_.dataOf(chosenRows()));
}

void ResultsDialog::copyChosenRows() {
    // The Clipboard mode is the one Ctrl+V pastes from, not the X11 selection.
    QGuiApplication::clipboard()->setText(chosenText(), QClipboard::Clipboard);
}

void ResultsDialog::copyToClipboard() {
    copyChosenRows();
    accept();
}

QString ResultsDialog::targetGoneMessage(const QString& title) {
    return QStringLiteral(
               "\"%1\" could not be brought to the front: it may have been closed. "
               "Nothing was typed. Choose another window, or copy the text.")
        .arg(title);
}

void ResultsDialog::sendAsKeystrokes() {
    QListWidgetItem* chosen = applicationList->currentItem();
    // An item can stay current after Ctrl+click has deselected it, so both checks are needed.
    if (chosen == nullptr || !chosen->isSelected()) {
        services_.showMessage(this, QStringLiteral("No application selected!"));
        return;
    }
    try {
        // Typed into whatever has the focus instead, the text would be lost or do harm there.
        if (!services_.activateTargetWindow(chosen->text().toStdString())) {
            services_.showMessage(this, targetGoneMessage(chosen->text()));
            return;
        }
        // Waits the configured delay between activation and typing.
        services_.sleep(services_.keystrokeDelay());
        const GroupSeparatorRule separator = services_.groupSeparatorRule();
        std::vector<std::string> barcodes;
        // Each chosen barcode goes through the separator rule on its own; typedText then puts the
        // chosen suffix after each one.
        for (const std::string& barcode : report_.dataListOf(chosenRows())) {
            barcodes.push_back(separator.keystrokeText(barcode));
        }
        services_.typeText(KeystrokeSuffix::typedText(services_.suffix(), barcodes));
    } catch (const std::exception& error) {
        services_.reportError(this, QString::fromLocal8Bit(error.what()));
        return;
    }
    accept();
}

}  // namespace vorlinde
