#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/BarcodeData.h"
#include "platform/WindowList.h"

namespace vorlinde {

class Bitmap;
class ImageView;
class ReadCommandDesktop;
class TfBarcodes;
class TfMainScreen;
class TfSetup;

// "Read barcode (from selection)": runs the engine over the selected pixels with the
// symbologies checked in the setup dialog and opens the results dialog, which it owns for
// the life of the application.
class ReadCommand : public QObject {
    Q_OBJECT

  public:
    // Messages go through the main screen's dialogs; the list of windows and the results
    // dialog's desktop services come from the X display.
    ReadCommand(TfMainScreen& mainScreen, const TfSetup& setup);
    ~ReadCommand() override;

    TfBarcodes& Barcodes() const { return *barcodes_; }

    // The windows offered in the results dialog; tests put their own in.
    std::function<std::vector<TopLevelWindow>()> topLevelWindows;
    // Shows the results dialog modally; tests put their own in.
    std::function<void(TfBarcodes& dialog)> showDialog;

    // The read command, connected to TfMainScreen::readBarcodeClicked.
    void SpeedButton20Click();

    // The results of the engine over a picture with a symbology set.
    static BarcodeDataArray ScanPicture(const QImage& picture, std::int32_t symbologies);
    // The picture as the engine's 24-bit bitmap.
    static std::unique_ptr<Bitmap> ToBitmap(const QImage& picture);

  private:
    void readSelection(const ImageView& view);
    ReadCommandDesktop& desktop();

    TfMainScreen& mainScreen_;
    const TfSetup& setup_;
    std::unique_ptr<TfBarcodes> barcodes_;
    std::unique_ptr<ReadCommandDesktop> desktop_;  // opened on first use
};

}  // namespace vorlinde
