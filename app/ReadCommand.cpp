/*
 * Reads barcodes from the main screen's selection. The selected picture is turned into the
 * engine's 24-bit blue-green-red bitmap, scanned with the symbology mask from the setup dialog,
 * and the results are shown in the owned results dialog together with the titles of the running
 * windows. The dialog's services send messages through the main screen's dialogs, and send typing
 * and window activation through a desktop connection that is only created when first needed.
 */
#include "app/ReadCommand.h"

#include <QSpinBox>
#include <exception>

#include "app/ImageView.h"
#include "app/ReadCommandDesktop.h"
#include "app/TfBarcodes.h"
#include "app/TfMainScreen.h"
#include "app/TfSetup.h"
#include "app/logic/BarcodeReport.h"
#include "app/logic/RunningApplications.h"
#include "core/Barcode1DReader.h"
#include "image/Bitmap.h"
#include "image/Image.h"

namespace vorlinde {

ReadCommand::ReadCommand(TfMainScreen& mainScreen, const TfSetup& setup)
    : mainScreen_(mainScreen), setup_(setup), barcodes_(std::make_unique<TfBarcodes>()) {
    // The lambdas call desktop(), so no X connection opens until the window list, activation or
    // typing is actually used.
    topLevelWindows = [this] { return desktop().topLevelWindows(); };
    showDialog = [](TfBarcodes& dialog) { dialog.exec(); };
    TfBarcodes::Services& services = barcodes_->services();
    services.showMessage = [this](QWidget* parent, const QString& text) {
        mainScreen_.dialogs().showMessage(parent, text);
    };
    services.reportError = [this](QWidget* parent, const QString& text) {
        mainScreen_.dialogs().reportError(parent, text);
    };
    // The delay is read from the spin box on each call, so a change in the setup dialog applies to
    // the next send.
    services.keystrokeDelay = [this] { return setup_.seDelay->value(); };
    services.activateTargetWindow = [this](const std::string& title) {
        return desktop().ActivateTargetWindow(title);
    };
    services.typeText = [this](const std::string& text) { desktop().TypeText(text); };
}

ReadCommand::~ReadCommand() = default;

void ReadCommand::SpeedButton20Click() {
    // Any std::exception from conversion or scanning is caught here and reported as its text, so
    // it does not escape the click handler.
    try {
        readSelection(*mainScreen_.ImageView1());
    } catch (const std::exception& error) {
        mainScreen_.dialogs().reportError(&mainScreen_, QString::fromLocal8Bit(error.what()));
    }
}

void ReadCommand::readSelection(const ImageView& view) {
    // Without a selection nothing is scanned; the user only gets the message.
    if (!view.hasSelection()) {
        mainScreen_.dialogs().showMessage(&mainScreen_,
                                          QStringLiteral("You have to select the barcode first!"));
        return;
    }
    const BarcodeDataArray results = ScanPicture(view.copySelection(), setup_.symbologySet());
    if (results.empty()) {
        mainScreen_.dialogs().showMessage(&mainScreen_, QStringLiteral("No barcode found !"));
        return;
    }
    // The report is filled in before the dialog is shown, so the dialog opens with the results
    // already in it.
    barcodes_->showReport(BarcodeReport(results), RunningApplications::Titles(topLevelWindows()));
    showDialog(*barcodes_);
}

BarcodeDataArray ReadCommand::ScanPicture(const QImage& picture, std::int32_t symbologies) {
    const Image image(ToBitmap(picture));
    Barcode1DReader reader;
    reader.setSymbologies(symbologies);
    return reader.scan(image);
}

std::unique_ptr<Bitmap> ReadCommand::ToBitmap(const QImage& picture) {
    // Converting first gives every source format exactly three bytes per pixel, which the indexing
    // below assumes.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    auto bitmap = std::make_unique<Bitmap>(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* source = rgb.constScanLine(y);
        std::uint8_t* target = bitmap->scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // RGB888 is red, green, blue; the bitmap keeps blue, green, red.
            target[3 * x] = source[3 * x + 2];
            target[3 * x + 1] = source[3 * x + 1];
            target[3 * x + 2] = source[3 * x];
        }
    }
    return bitmap;
}

ReadCommandDesktop& ReadCommand::desktop() {
    // Created on first use and kept for the command's lifetime, so one connection serves every
    // later call.
    if (!desktop_) {
        desktop_ = std::make_unique<ReadCommandDesktop>();
    }
    return *desktop_;
}

}  // namespace vorlinde
