/*
 * The modal results dialog of a read. showReport() fills the memo with the report, BarcodeText
 * with the barcode text and the list with window titles; "Copy to clipboard" puts BarcodeText on
 * the clipboard, and "Send" activates the chosen title, waits the keystroke delay and types
 * BarcodeText. Every desktop action goes through the Services callbacks, which start as inert
 * placeholders and are replaced by the dialog's creator or by tests.
 */
#include "app/TfBarcodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>

#include "app/logic/BarcodeReport.h"

namespace vorlinde {
namespace {

// The memo shows line breaks as lines; the texts keep their CR LF.
QString forDisplay(const std::string& text) {
    // fromLatin1 maps each byte of the text to one character.
    QString shown = QString::fromLatin1(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

TfBarcodes::TfBarcodes(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Barcode(s) read"));
    setModal(true);
    buildLayout();
    // Until replaced: a 1000 ms delay, activation that finds nothing, and typing and messages that
    // do nothing, so "Send" only waits a second and closes.
    services_.keystrokeDelay = [] { return 1000; };
    services_.sleep = [](int milliseconds) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    };
    services_.activateTargetWindow = [](const std::string&) { return false; };
    services_.typeText = [](const std::string&) {};
    services_.showMessage = [](QWidget*, const QString&) {};
    services_.reportError = [](QWidget*, const QString&) {};
}

TfBarcodes::~TfBarcodes() = default;

void TfBarcodes::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1 = new QLabel(QStringLiteral("List of running applications : "), this);
    ListBox1 = new QListWidget(this);
    Button1 = new QPushButton(QStringLiteral("Copy to clipboard"), this);
    Button2 = new QPushButton(QStringLiteral("Send as keystrokes to selected application"), this);
    layout->addWidget(Memo1);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    // A fixed dialog border: the size is the layout's and cannot be changed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Memo1->setFixedSize(420, 120);
    ListBox1->setFixedSize(420, 160);
    connect(Button1, &QPushButton::clicked, this, &TfBarcodes::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfBarcodes::Button2Click);
}

void TfBarcodes::showReport(const BarcodeReport& report, const std::vector<std::string>& titles) {
    Memo1->clear();
    Memo1->setPlainText(forDisplay(report.reportText()));
    BarcodeText = QString::fromLatin1(report.BarcodeText());
    ListBox1->clear();
    for (const std::string& title : titles) {
        ListBox1->addItem(QString::fromStdString(title));
    }
}

void TfBarcodes::Button1Click() {
    QGuiApplication::clipboard()->setText(BarcodeText, QClipboard::Clipboard);
    accept();
}

void TfBarcodes::Button2Click() {
    QListWidgetItem* chosen = ListBox1->currentItem();
    // A list can have a current item that is not selected, so both conditions are checked; the
    // dialog stays open for a choice.
    if (chosen == nullptr || !chosen->isSelected()) {
        services_.showMessage(this, QStringLiteral("No application selected!"));
        return;
    }
    try {
        // Sent even when no window was found: the keys go to whatever has the focus.
        services_.activateTargetWindow(chosen->text().toStdString());
        // The delay gives the activated window time to take the focus before the first key
        // arrives.
        services_.sleep(services_.keystrokeDelay());
        services_.typeText(BarcodeText.toStdString());
    } catch (const std::exception& error) {
        services_.reportError(this, QString::fromLocal8Bit(error.what()));
        return;
    }
    // Reached only when typing returned normally.
    accept();
}

}  // namespace vorlinde
