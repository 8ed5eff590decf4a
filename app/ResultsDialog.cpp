#include "app/ResultsDialog.h"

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
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

ResultsDialog::ResultsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Barcode(s) read"));
    setModal(true);
    buildLayout();
    services_.keystrokeDelay = [] { return 1000; };
    services_.sleep = [](int milliseconds) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    };
    services_.activateTargetWindow = [](const std::string&) { return false; };
    services_.groupSeparatorRule = [] {
        return GroupSeparatorRule(GroupSeparatorRule::Mode::Character, std::string());
    };
    services_.typeText = [](const std::string&) {};
    services_.showMessage = [](QWidget*, const QString&) {};
    services_.reportError = [](QWidget*, const QString&) {};
}

ResultsDialog::~ResultsDialog() = default;

void ResultsDialog::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    reportText = new QPlainTextEdit(this);
    reportText->setReadOnly(true);
    reportText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    applicationsLabel = new QLabel(QStringLiteral("List of running applications : "), this);
    applicationList = new QListWidget(this);
    copyButton = new QPushButton(QStringLiteral("Copy to clipboard"), this);
    sendKeysButton =
        new QPushButton(QStringLiteral("Send as keystrokes to selected application"), this);
    layout->addWidget(reportText);
    layout->addWidget(applicationsLabel);
    layout->addWidget(applicationList);
    layout->addWidget(copyButton);
    layout->addWidget(sendKeysButton);
    // A fixed dialog border: the size is the layout's and cannot be changed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    reportText->setFixedSize(420, 120);
    applicationList->setFixedSize(420, 160);
    connect(copyButton, &QPushButton::clicked, this, &ResultsDialog::copyToClipboard);
    connect(sendKeysButton, &QPushButton::clicked, this, &ResultsDialog::sendAsKeystrokes);
}

void ResultsDialog::showReport(const BarcodeReport& report,
                               const std::vector<std::string>& titles) {
    reportText->clear();
    reportText->setPlainText(forDisplay(report.reportText()));
    barcodeText = QString::fromLatin1(report.barcodeText());
    applicationList->clear();
    for (const std::string& title : titles) {
        applicationList->addItem(QString::fromStdString(title));
    }
}

void ResultsDialog::preselectApplication(std::size_t row) {
    applicationList->setCurrentRow(static_cast<int>(row));
}

void ResultsDialog::copyToClipboard() {
    QGuiApplication::clipboard()->setText(barcodeText, QClipboard::Clipboard);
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
        services_.sleep(services_.keystrokeDelay());
        const QByteArray latin1 = barcodeText.toLatin1();
        services_.typeText(services_.groupSeparatorRule().keystrokeText(
            std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size()))));
    } catch (const std::exception& error) {
        services_.reportError(this, QString::fromLocal8Bit(error.what()));
        return;
    }
    accept();
}

}  // namespace vorlinde
