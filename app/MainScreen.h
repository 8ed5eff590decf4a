#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/PanelAction.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTimer;
class QToolButton;

namespace vorlinde {

class ImageView;
class PanelFlowLayout;
class ScreenCapture;
class AdjustImageDialog;

// The capture workspace: a borderless window shown maximised, the picture view above a
// tool panel. The hotkey captures the screen into it; the user zooms, rotates, crops, adjusts and
// annotates the picture, saves or prints it and selects the rectangle that the read command
// decodes.
class MainScreen : public QWidget {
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
        std::function<void(AdjustImageDialog& tool)> showAdjustTool;
    };

    // Qt's dialogs, which every main screen starts with.
    static Dialogs standardDialogs();

    // The program version shown on the status label; empty until readProgramVersion.
    static QString programVersion;
    // Reads the version compiled into the program, once at start before the main screen.
    static void readProgramVersion();

    explicit MainScreen(ScreenCapture& capture, QWidget* parent = nullptr);
    ~MainScreen() override;

    // Copies the screen rectangle with top-left (x, y) and the given size, in device
    // pixels, into the picture; removes all annotations. Zoom and file name stay. False,
    // with the picture and its annotations left as they were, when the screen could not be
    // copied (ScreenCapture::errorText says why).
    bool captureRectangle(int x, int y, int width, int height);
    // captureRectangle of the whole primary screen.
    bool capturePrimaryScreen();
    // Shows the main screen maximised, in front and active.
    void showMaximisedInFront();

    ImageView* imageView() const;
    AdjustImageDialog& adjustImageDialog() const;
    QString currentFileName() const;
    Dialogs& dialogs();

    // The actions of the panel's buttons, left to right.
    static std::vector<PanelAction> panelActions();
    // The panel's button for an action, and the two buttons at its right.
    QToolButton* panelButton(PanelAction action) const;
    QPushButton* optionsButton() const;   // "Options"
    QPushButton* minimiseButton() const;  // "Minimize"
    QLabel* statusLabel() const;

    // Actions of the panel (also reached through the buttons and Ctrl+S).
    void save();
    void print();
    void zoomIn();
    void zoomOut();
    void selectAnnotations();
    void selectArea();
    void cropToSelection();
    void adjustImage();
    void rotateRight();
    void rotateLeft();
    void fitToWindow();
    void showActualSize();
    void deleteSelectedAnnotations();
    // Hides the main screen ("Minimize" and Esc).
    void minimise();
    // One tick of the adjust-image preview: restores the backup and applies the bars.
    void refreshAdjustPreview();

    // The printout: the picture with the annotations burnt into a copy, fitted to the page.
    void paintPrintout(QPrinter& printer) const;

  signals:
    // "Options": the settings dialog is shown modally by whoever listens.
    void settingsRequested();
    // "Read barcodes": the read command runs in whoever listens.
    void readRequested();
    // The main screen was closed; the application ends.
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Panel;
    struct PanelEntry;

    void buildPanel();
    void addPanelButton(const PanelEntry& entry, PanelFlowLayout& row);
    void runPanelEntry(const PanelEntry& entry);
    void pressGrouped(PanelAction action);
    void releaseAnnotationButtons();
    void startClean();
    void pictureClicked();
    void annotationAdded();
    static std::span<const PanelEntry> panelEntries();
    void saveAs(const QString& fileName, const QImage& image);
    void runReportingErrors(const std::function<void()>& action);

    ScreenCapture& capture_;
    ImageView* imageView_ = nullptr;  // owned by this widget
    std::unique_ptr<AdjustImageDialog> adjustImageDialog_;
    std::unique_ptr<Panel> panel_;
    QTimer* adjustTimer_ = nullptr;  // owned by this widget
    QString currentFileName_;
    std::unique_ptr<QImage> adjustBackup_;  // exists while the adjust-image tool is open
    Dialogs dialogs_;
};

}  // namespace vorlinde
