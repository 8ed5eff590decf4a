/*
 * Builds a small tool window with three horizontal sliders for brightness, contrast and
 * saturation, and reports each one as an offset from its middle position. Each slider runs from 0
 * to 200 and starts at 100, so the getters return -100 to 100, with 0 meaning unchanged. resetBars
 * puts all three back at that neutral point. The ">" button only closes the window.
 */
#include "app/TfImageManipulation.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vorlinde {

namespace {

// Every bar uses the same scale: ticks and page steps of 10 across 0..200, starting at 100, which
// is the neutral value the getters subtract.
QSlider* makeBar(const char* name, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 200);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    bar->setPageStep(10);
    bar->setValue(100);
    bar->setMinimumWidth(200);
    return bar;
}

}  // namespace

TfImageManipulation::TfImageManipulation(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fImageManipulation"));
    setWindowTitle(QStringLiteral("Image manipulation"));

    auto* heading = new QLabel(QStringLiteral("Tune image"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    tbBrightness = makeBar("tbBrightness", this);
    tbContrast = makeBar("tbContrast", this);
    tbSaturation = makeBar("tbSaturation", this);

    auto* bars = new QGridLayout;
    bars->addWidget(new QLabel(QStringLiteral("Brightness"), this), 0, 0);
    bars->addWidget(tbBrightness, 0, 1);
    bars->addWidget(new QLabel(QStringLiteral("Contrast"), this), 1, 0);
    bars->addWidget(tbContrast, 1, 1);
    bars->addWidget(new QLabel(QStringLiteral("Saturation"), this), 2, 0);
    bars->addWidget(tbSaturation, 2, 1);

    auto* button3 = new QPushButton(QStringLiteral(">"), this);
    button3->setObjectName(QStringLiteral("Button3"));
    button3->setAutoDefault(false);
    connect(button3, &QPushButton::clicked, this, &TfImageManipulation::Button3Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(bars);
    layout->addWidget(button3, 0, Qt::AlignRight);
}

int TfImageManipulation::brightness() const {
    // A bar at 130 gives 30, and a bar at 0 gives -100.
    return tbBrightness->value() - 100;
}

int TfImageManipulation::contrast() const {
    return tbContrast->value() - 100;
}

int TfImageManipulation::saturation() const {
    return tbSaturation->value() - 100;
}

void TfImageManipulation::resetBars() {
    // Back to 100, so each getter returns 0.
    tbBrightness->setValue(100);
    tbContrast->setValue(100);
    tbSaturation->setValue(100);
}

void TfImageManipulation::Button3Click() {
    close();
}

}  // namespace vorlinde
