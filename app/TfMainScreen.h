#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QTimer;
class QToolButton;

namespace vorlinde {

class ImageView;
class ScreenCapture;
class TfImageManipulation;

// The capture workspace: a borderless window shown maximised, the picture view above a
// tool panel. The hotkey captures the screen into it (SnapShot); the user zooms, rotates,
// crops, adjusts and annotates the picture, saves or prints it and selects the rectangle
// that the read command decodes.
class TfMainScreen : public QWidget {
    Q_OBJECT

  public:
    // What the workspace asks of the user through dialogs. The defaults show Qt's dialogs;
    // tests put their own answers in.
    struct Dialogs {
        // The chosen file name, empty when cancelled.
        std::function<QString(QWidget* parent, const QString& initialName)> askSaveFileName;
        // A message box with a fixed text.
        std::function<void(QWidget* parent, const QString& text)> showMessage;
        // The application's default error report: a message box with the error's text.
        std::function<void(QWidget* parent, const QString& text)> reportError;
        // Print preview with the job name; paint draws the printout on the printer.
        std::function<void(QWidget* parent, const QString& jobName,
                           const std::function<void(QPrinter&)>& paint)>
            printPreview;
        // Shows the adjust-image tool modally and returns when it closes.
        std::function<void(TfImageManipulation& tool)> showAdjustTool;
    };

    // Qt's dialogs, which every main screen starts with.
    static Dialogs standardDialogs();

    // The program version shown on the status label; empty until ReadProgramVersion.
    static QString ProgramVersion;
    // Reads the version compiled into the program, once at start before the main screen.
    static void ReadProgramVersion();

    explicit TfMainScreen(ScreenCapture& capture, QWidget* parent = nullptr);
    ~TfMainScreen() override;

    // Copies the screen rectangle with top-left (x, y) and the given size, in device
    // pixels, into the picture; removes all annotations. Zoom and file name stay.
    void SnapShot(int x, int y, int width, int height);
    // SnapShot of the whole primary screen.
    void SnapShotPrimaryScreen();
    // Shows the main screen maximised, in front and active.
    void ShowMaximised();

    ImageView* ImageView1() const;
    TfImageManipulation& ImageManipulation() const;
    QString CurrentFileName() const;
    Dialogs& dialogs();

    // The panel's buttons by their names ("SpeedButton1" ... "SpeedButton21"), and the two
    // buttons at its right.
    QToolButton* SpeedButton(int number) const;
    QPushButton* Button1() const;  // "Options"
    QPushButton* Button2() const;  // "Minimize"
    QLabel* StatusLabel() const;

    // Actions of the panel (also reached through the buttons and Ctrl+S).
    void SpeedButton15Click();  // Save
    void SpeedButton14Click();  // Print
    void SpeedButton1Click();   // Zoom In
    void SpeedButton2Click();   // Zoom Out
    void SpeedButton3Click();   // Select Annotations
    void SpeedButton16Click();  // Select
    void SpeedButton19Click();  // Crop sel
    void SpeedButton21Click();  // Adjust image
    void SpeedButton17Click();  // Rotate right
    void SpeedButton18Click();  // Rotate left
    void SpeedButton4Click();   // Fit to window
    void SpeedButton5Click();   // Effective size
    void SpeedButton6Click();   // New freehand annotation
    void SpeedButton7Click();   // New highlight annotation
    void SpeedButton8Click();   // New line annotation
    void SpeedButton9Click();   // New box annotation
    void SpeedButton10Click();  // New filled box annotation
    void SpeedButton11Click();  // New text annotation
    void SpeedButton12Click();  // New notes annotation
    void SpeedButton13Click();  // Delete annotation
    void Button2Click();        // Minimize: hides the main screen
    void ImageView1Click();
    void ImageView1NewObject();
    // One tick of the adjust-image preview: restores AdjustBackup and applies the bars.
    void Timer1Timer();

    // The printout: the picture with the annotations burnt into a copy, fitted to the page.
    void paintPrintout(QPrinter& printer) const;

  signals:
    // "Options": the setup dialog is shown modally by whoever listens.
    void optionsClicked();
    // "Read barcode (from selection)": the read command runs in whoever listens.
    void readBarcodeClicked();
    // The main screen was closed; the application ends.
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Panel;

    void FormCreate();
    void buildPanel();
    void pressGrouped(QToolButton* button);
    void releaseAnnotationButtons();
    void startAnnotationTool(QToolButton* button);
    void saveAs(const QString& fileName, const QImage& image);
    void runReportingErrors(const std::function<void()>& action);

    ScreenCapture& capture_;
    ImageView* imageView_ = nullptr;  // owned by this widget
    std::unique_ptr<TfImageManipulation> imageManipulation_;
    std::unique_ptr<Panel> panel_;
    QTimer* timer1_ = nullptr;  // owned by this widget
    QString currentFileName_;
    std::unique_ptr<QImage> adjustBackup_;  // exists while the adjust-image tool is open
    Dialogs dialogs_;
};

}  // namespace vorlinde
