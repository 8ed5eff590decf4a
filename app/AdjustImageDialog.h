#pragma once

#include <QDialog>

class QSlider;

namespace vorlinde {

// The adjust-image tool window: brightness, contrast and saturation bars from 0 to 200,
// 100 meaning unchanged. The main screen's timer reads the bars while it is open.
class AdjustImageDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AdjustImageDialog(QWidget* parent = nullptr);

    QSlider* brightnessSlider = nullptr;
    QSlider* contrastSlider = nullptr;
    QSlider* saturationSlider = nullptr;

    // The adjustments the bars stand for, each from -100 to 100.
    int brightness() const;
    int contrast() const;
    int saturation() const;

    // Every bar back to 100.
    void resetBars();
};

}  // namespace vorlinde
