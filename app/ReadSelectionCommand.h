#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "app/logic/SettingsValues.h"
#include "core/BarcodeData.h"

namespace vorlinde {

class ImageView;
class MainScreen;
class ResultsDialog;
class SettingsModel;
class TextSender;

// "Read barcodes": runs the engine over the selected pixels, or the whole capture when
// nothing is selected, with the symbologies of the settings and opens the results dialog, which it
// owns for the life of the application and which hands the text on through the text sender.
class ReadSelectionCommand : public QObject {
    Q_OBJECT

  public:
    // Messages go through the main screen's dialogs.
    ReadSelectionCommand(MainScreen& mainScreen, const SettingsModel& settings, TextSender& sender);
    ~ReadSelectionCommand() override;

    ResultsDialog& resultsDialog() const { return *results_; }

    // Shows the results dialog modally; tests put their own in.
    std::function<void(ResultsDialog& dialog)> showDialog;

    // The read command, connected to MainScreen::readRequested.
    void readSelection();
    // Opens the results dialog on results read elsewhere, the window the user came from
    // preselected.
    void showResults(const BarcodeDataArray& results);

    // The results of the engine over a picture with the settings' symbologies and Code 39
    // reading.
    static BarcodeDataArray scanPicture(const QImage& picture, const SettingsValues& settings);

    // The window-system ids of Vorlinde's own windows: no place to send to, and never the
    // window the user came from.
    static std::vector<std::uint64_t> ownWindowIds();

  private:
    void readFrom(const ImageView& view);

    MainScreen& mainScreen_;
    const SettingsModel& settings_;
    TextSender& sender_;
    std::unique_ptr<ResultsDialog> results_;
};

}  // namespace vorlinde
