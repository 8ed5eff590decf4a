/*
 * Builds a small tool window with three horizontal bars, for brightness, contrast and saturation,
 * and a close button. It turns each bar's position into a signed adjustment. Every bar runs from 0
 * to 200 and starts at 100, which the getters report as 0, meaning no change. resetBars puts all
 * three back at that point. The dialog only reports the values; it applies nothing to a picture
 * itself.
 */
#include "app/AdjustImageDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vorlinde {

namespace {

// Builds one bar with the range 0 to 200, centred at 100. A page step of 10 means each click in
// the groove moves a tenth of either half. The caption names the bar to assistive technologies,
// since the bar shows no text of its own.
QSlider* makeBar(const char* name, const QString& caption, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(caption);
    bar->setRange(0, 200);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    bar->setPageStep(10);
    bar->setValue(100);
    bar->setMinimumWidth(200);
    return bar;
}

}  // namespace

// Qt::Tool makes this a tool window, and the hints limit its title bar to a title and a close box.
AdjustImageDialog::AdjustImageDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("adjustImageDialog"));
    setWindowTitle(QStringLiteral("Image manipulation"));

    auto* heading = new QLabel(QStringLiteral("Tune image"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    brightnessSlider = makeBar("brightnessSlider", QStringLiteral("Brightness"), this);
    contrastSlider = makeBar("contrastSlider", QStringLiteral("Contrast"), this);
    saturationSlider = makeBar("saturationSlider", QStringLiteral("Saturation"), this);

    auto* bars = new QGridLayout;
    bars->addWidget(new QLabel(QStringLiteral("Brightness"), this), 0, 0);
    bars->addWidget(brightnessSlider, 0, 1);
    bars->addWidget(new QLabel(QStringLiteral("Contrast"), this), 1, 0);
    bars->addWidget(contrastSlider, 1, 1);
    bars->addWidget(new QLabel(QStringLiteral("Saturation"), this), 2, 0);
    bars->addWidget(saturationSlider, 2, 1);

    // ">" closes the window.
    auto* closeButton = new QPushButton(QStringLiteral(">"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAccessibleName(QStringLiteral("Close image tuning"));
    // This button is not auto-default, so Enter does not close the window just because the button
    // has focus.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &AdjustImageDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(bars);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

int AdjustImageDialog::brightness() const {
    // Shifts the bar's 0..200 range into -100..100: the starting position 100 gives 0, the left
    // end gives -100 and the right end gives 100.
    return brightnessSlider->value() - 100;
}

int AdjustImageDialog::contrast() const {
    return contrastSlider->value() - 100;
}

int AdjustImageDialog::saturation() const {
    return saturationSlider->value() - 100;
}

void AdjustImageDialog::resetBars() {
    brightnessSlider->setValue(100);
    contrastSlider->setValue(100);
    saturationSlider->setValue(100);
}

}  // namespace vorlinde
