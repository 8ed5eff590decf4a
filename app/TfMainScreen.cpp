/*
 * Runs the frameless capture workspace: a picture view above a coloured tool panel that holds
 * speed buttons, an Options and a Minimize button, and a status line. SnapShot fills the view from
 * the screen capture service. The panel buttons then zoom, rotate, crop, annotate, save, print or
 * adjust the picture. Dialogs holds replaceable functions for the file, message, error, print and
 * adjust windows, and runReportingErrors turns exceptions from save, print and adjust into an
 * error box. The grouped buttons act as one radio group kept by pressGrouped, and the view's click
 * and new-object signals keep that group in step with the view's modes.
 */
#include "app/TfMainScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <map>
#include <stdexcept>

#include "app/ImageView.h"
#include "app/PanelFlowLayout.h"
#include "app/TfImageManipulation.h"
#include "app/logic/NextFileName.h"
#include "platform/ScreenCapture.h"

namespace vorlinde {

// Filled by ReadProgramVersion. FormCreate copies it into the status line during construction, so
// it has to be read before a main screen is built for the version to appear there.
QString TfMainScreen::ProgramVersion;

namespace {

constexpr QRgb PanelColour = 0xFFE1EBFF;  // red 225, green 235, blue 255
// Interval of the adjust timer: slider changes reach the picture within about 200 ms.
constexpr int AdjustTickMs = 200;
const QString StatusNotice = QStringLiteral(" - the virtual barcode reader, by Tormvel");
const QString CropWithAnnotations = QStringLiteral(
    "Cropping is possible only without annotations..\r\nPlease capture the image again and "
    "perform the cropping before\r\ncreating annotations.");

// A button of the tool panel, left to right: its number, caption, hint and whether it is
// one of the group in which pressing a button releases the others.
struct PanelButton {
    int number;
    const char* caption;
    const char* hint;
    bool grouped;
};

// The order here is the left-to-right panel order. Number 20 has no entry in buildPanel's action
// map and is wired to readBarcodeClicked instead.
constexpr std::array<PanelButton, 21> PanelButtons{{
    {15, "Save", "Save", false},
    {14, "Print", "Print", false},
    {1, "Zoom +", "Zoom In", false},
    {2, "Zoom -", "Zoom Out", false},
    {3, "Sel. annot.", "Select Annotations", true},
    {16, "Select", "Select", true},
    {19, "Crop sel", "Crop the image based on the selection", false},
    {20, "Read", "Read barcode (from selection)", false},
    {21, "Adjust", "Adjust image", false},
    {17, "Rot. right", "Rotate right", false},
    {18, "Rot. left", "Rotate left", false},
    {4, "Fit", "Fit to window", false},
    {5, "1:1", "Effective size", false},
    {6, "Freehand", "New freehand annotation", true},
    {7, "Highlight", "New highlight annotation", true},
    {8, "Line", "New line annotation", true},
    {9, "Box", "New box annotation", true},
    {10, "Filled box", "New filled box annotation", true},
    {11, "Text", "New text annotation", true},
    {12, "Note", "New notes annotation", true},
    {13, "Delete", "Delete annotation", false},
}};

// The seven annotation tools. They are released after each new annotation while Select and Sel.
// annot. keep their state.
constexpr std::array<int, 7> AnnotationButtons{6, 7, 8, 9, 10, 11, 12};

// Formats the save dialog offers and the writers accept: those that keep a picture as it
// is saved, and the optional plug-in formats where they are installed.
QStringList saveFormats() {
    QStringList formats{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                        QStringLiteral("bmp"), QStringLiteral("ppm")};
    const QList<QByteArray> installed = QImageWriter::supportedImageFormats();
    // tif, tiff and webp are added only when an installed image plugin reports them, so the list
    // can differ between machines.
    for (const char* optional : {"tif", "tiff", "webp"}) {
        if (installed.contains(QByteArray(optional))) {
            formats << QString::fromLatin1(optional);
        }
    }
    return formats;
}

QString saveFormatOf(const QString& fileName) {
    // Case does not matter: "Shot.PNG" yields "png". A name without a listed suffix, such as
    // "notes.txt" or "Capture1", throws with the allowed formats in the message.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!saveFormats().contains(extension)) {
        throw std::invalid_argument(
            QStringLiteral("Cannot save \"%1\": pictures can be saved as %2 only.")
                .arg(fileName, saveFormats().join(QStringLiteral(", ")))
                .toStdString());
    }
    return extension;
}

QString applicationTitle() {
    const QString title = QGuiApplication::applicationDisplayName();
    // Falls back to a fixed title when the application sets no display name.
    return title.isEmpty() ? QStringLiteral("Tormvel Vorlinde") : title;
}

}  // namespace

TfMainScreen::Dialogs TfMainScreen::standardDialogs() {
    Dialogs dialogs;
    dialogs.askSaveFileName = [](QWidget* parent, const QString& initialName) {
        // The folder of the last save is offered again; the name itself has none.
        static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString offered =
            QFileInfo(initialName).isRelative() ? QDir(folder).filePath(initialName) : initialName;
        QStringList filters;
        for (const QString& format : saveFormats()) {
            // Each format gets its own filter, for example "PNG (*.png)", and the filters are
            // joined by ";;" as QFileDialog expects.
            filters << QStringLiteral("%1 (*.%2)").arg(format.toUpper(), format);
        }
        const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("Save"), offered,
                                                            filters.join(";;"));
        // An empty result means the dialog was cancelled. The folder then stays where it was, and
        // the caller saves nothing.
        if (!chosen.isEmpty()) {
            folder = QFileInfo(chosen).absolutePath();
        }
        return chosen;
    };
    dialogs.showMessage = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, applicationTitle(), text);
    };
    dialogs.reportError = [](QWidget* parent, const QString& text) {
        QMessageBox::critical(parent, applicationTitle(), text);
    };
    dialogs.printPreview = [](QWidget* parent, const QString& jobName,
                              const std::function<void(QPrinter&)>& paint) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            // Without a printer the print dialog prints to a PDF file; offer one named
            // after the picture.
            const QString folder =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(
                QDir(folder).filePath(QFileInfo(jobName).completeBaseName() + ".pdf"));
        }
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QStringLiteral("Print preview - ") + jobName);
        // The preview asks for pages through paintRequested. The lambda holds paint by reference,
        // which stays valid because exec blocks until the preview closes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&paint](QPrinter* target) { paint(*target); });
        preview.exec();
    };
    // exec blocks, so the cleanup in SpeedButton21Click runs only after the tool window closes.
    dialogs.showAdjustTool = [](TfImageManipulation& tool) { tool.exec(); };
    return dialogs;
}

// Points at the panel's widgets, which are owned by Qt's parent tree. Speed buttons are keyed by
// their panel number.
struct TfMainScreen::Panel {
    std::map<int, QToolButton*> speedButtons;
    QPushButton* button1 = nullptr;
    QPushButton* button2 = nullptr;
    QLabel* status = nullptr;
};

void TfMainScreen::ReadProgramVersion() {
    ProgramVersion = QStringLiteral(VORLINDE_VERSION);
}

TfMainScreen::TfMainScreen(ScreenCapture& capture, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      capture_(capture),
      imageManipulation_(std::make_unique<TfImageManipulation>(this)),
      panel_(std::make_unique<Panel>()),
      dialogs_(standardDialogs()) {
    setObjectName(QStringLiteral("fMainScreen"));
    setWindowTitle(QStringLiteral("GMainScren"));

    imageView_ = new ImageView(this);
    imageView_->setObjectName(QStringLiteral("ImageView1"));
    connect(imageView_, &ImageView::clicked, this, &TfMainScreen::ImageView1Click);
    connect(imageView_, &ImageView::newObject, this, &TfMainScreen::ImageView1NewObject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(imageView_, 1);
    buildPanel();

    timer1_ = new QTimer(this);
    timer1_->setInterval(AdjustTickMs);
    connect(timer1_, &QTimer::timeout, this, &TfMainScreen::Timer1Timer);

    // Ctrl+S runs the same save as the Save button.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TfMainScreen::SpeedButton15Click);

    // Comes last because it writes to the status label that buildPanel creates.
    FormCreate();
}

TfMainScreen::~TfMainScreen() = default;

void TfMainScreen::FormCreate() {
    // The first save offers Capture1.jpg, and each successful save then moves the name on through
    // NextFileName.
    currentFileName_ = QStringLiteral("Capture1.jpg");
    imageView_->setMouseMode(ImageView::MouseMode::RectangleSelection);
    panel_->status->setText(QStringLiteral("Vorlinde ") + ProgramVersion + StatusNotice);
}

void TfMainScreen::buildPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(PanelColour));
    panel->setPalette(colours);

    // Button 20 is not listed here. actions.at would throw for it, so the loop below wires it
    // separately.
    const std::map<int, void (TfMainScreen::*)()> actions{
        {1, &TfMainScreen::SpeedButton1Click},   {2, &TfMainScreen::SpeedButton2Click},
        {3, &TfMainScreen::SpeedButton3Click},   {4, &TfMainScreen::SpeedButton4Click},
        {5, &TfMainScreen::SpeedButton5Click},   {6, &TfMainScreen::SpeedButton6Click},
        {7, &TfMainScreen::SpeedButton7Click},   {8, &TfMainScreen::SpeedButton8Click},
        {9, &TfMainScreen::SpeedButton9Click},   {10, &TfMainScreen::SpeedButton10Click},
        {11, &TfMainScreen::SpeedButton11Click}, {12, &TfMainScreen::SpeedButton12Click},
        {13, &TfMainScreen::SpeedButton13Click}, {14, &TfMainScreen::SpeedButton14Click},
        {15, &TfMainScreen::SpeedButton15Click}, {16, &TfMainScreen::SpeedButton16Click},
        {17, &TfMainScreen::SpeedButton17Click}, {18, &TfMainScreen::SpeedButton18Click},
        {19, &TfMainScreen::SpeedButton19Click}, {21, &TfMainScreen::SpeedButton21Click},
    };

    // On a screen narrower than the panel, the buttons carry on in a second row.
    auto* row = new PanelFlowLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (const PanelButton& entry : PanelButtons) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(entry.number));
        button->setText(QString::fromLatin1(entry.caption));
        button->setToolTip(QString::fromLatin1(entry.hint));
        button->setAutoRaise(true);
        // Only grouped buttons are checkable, and pressGrouped keeps at most one of them checked.
        button->setCheckable(entry.grouped);
        button->setFocusPolicy(Qt::NoFocus);
        if (entry.number == 20) {
            connect(button, &QToolButton::clicked, this, &TfMainScreen::readBarcodeClicked);
        } else {
            connect(button, &QToolButton::clicked, this, actions.at(entry.number));
        }
        row->addWidget(button);
        panel_->speedButtons[entry.number] = button;
    }
    // Select starts checked, which matches the rectangle selection mode that FormCreate sets.
    panel_->speedButtons.at(16)->setChecked(true);

    panel_->button1 = new QPushButton(QStringLiteral("Options"), panel);
    panel_->button1->setObjectName(QStringLiteral("Button1"));
    connect(panel_->button1, &QPushButton::clicked, this, &TfMainScreen::optionsClicked);
    panel_->button2 = new QPushButton(QStringLiteral("Minimize"), panel);
    panel_->button2->setObjectName(QStringLiteral("Button2"));
    connect(panel_->button2, &QPushButton::clicked, this, &TfMainScreen::Button2Click);
    for (QPushButton* button : {panel_->button1, panel_->button2}) {
        button->setAutoDefault(false);
        // An 8-pixel fixed gap before each of the two push buttons sets them apart from the speed
        // buttons.
        row->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        row->addWidget(button);
    }

    panel_->status = new QLabel(panel);
    panel_->status->setObjectName(QStringLiteral("Label1"));
    panel_->status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(panel_->status);

    // Added below the picture view, which took stretch 1, so the panel keeps its natural height.
    layout()->addWidget(panel);
}

void TfMainScreen::SnapShot(int x, int y, int width, int height) {
    // A zero or negative size leaves both the picture and the annotations untouched.
    if (width <= 0 || height <= 0) {
        return;
    }
    // Annotations are removed and the picture is resized before the capture is tried, so even a
    // null capture does not keep the old annotations.
    imageView_->removeAllAnnotations();
    imageView_->resizePicture(QSize(width, height));
    const QImage shot = capture_.capture(x, y, width, height);
    if (shot.isNull()) {
        return;  // no screen to copy from: the picture stays cleared
    }
    imageView_->setPicture(shot);
}

void TfMainScreen::SnapShotPrimaryScreen() {
    const QSize screen = capture_.primaryScreenSize();
    // Captures the whole primary screen from its origin; a 1920x1080 screen gives SnapShot(0, 0,
    // 1920, 1080).
    SnapShot(0, 0, screen.width(), screen.height());
}

void TfMainScreen::ShowMaximised() {
    showMaximized();
    // Brings the window to the front and gives it keyboard focus once it is shown.
    raise();
    activateWindow();
}

ImageView* TfMainScreen::ImageView1() const {
    return imageView_;
}

TfImageManipulation& TfMainScreen::ImageManipulation() const {
    return *imageManipulation_;
}

QString TfMainScreen::CurrentFileName() const {
    return currentFileName_;
}

TfMainScreen::Dialogs& TfMainScreen::dialogs() {
    return dialogs_;
}

QToolButton* TfMainScreen::SpeedButton(int number) const {
    const auto found = panel_->speedButtons.find(number);
    // Returns null for a number with no button. pressGrouped and releaseAnnotationButtons pass
    // only numbers that exist.
    return found == panel_->speedButtons.end() ? nullptr : found->second;
}

QPushButton* TfMainScreen::Button1() const {
    return panel_->button1;
}

QPushButton* TfMainScreen::Button2() const {
    return panel_->button2;
}

QLabel* TfMainScreen::StatusLabel() const {
    return panel_->status;
}

void TfMainScreen::SpeedButton15Click() {
    runReportingErrors([this] {
        // The annotations go into a copy; the workspace keeps them as a separate layer.
        const QImage copy = imageView_->pictureWithAnnotations();
        // The current name is offered, for example Capture1.jpg on the first save.
        const QString chosen = dialogs_.askSaveFileName(this, currentFileName_);
        if (chosen.isEmpty()) {
            return;
        }
        // Errors thrown from here reach the user through runReportingErrors.
        saveAs(chosen, copy);
    });
}

void TfMainScreen::saveAs(const QString& fileName, const QImage& image) {
    // Refused before anything changes: a name we cannot write is not taken over.
    const QString format = saveFormatOf(fileName);
    // If the write below fails, the name and title stay on the chosen file. Only a successful
    // write moves currentFileName_ on.
    currentFileName_ = fileName;
    setWindowTitle(fileName);
    QImageWriter writer(fileName, format.toLatin1());
    if (!writer.write(image)) {
        throw std::runtime_error(QStringLiteral("Cannot write \"%1\": %2")
                                     .arg(fileName, writer.errorString())
                                     .toStdString());
    }
    // The next save offers the name that NextFileName derives from this one.
    currentFileName_ = NextFileName::after(fileName);
}

void TfMainScreen::SpeedButton14Click() {
    runReportingErrors([this] {
        // The print job is named after the current file. With no printer installed, the preview's
        // output is a PDF of that name in the Documents folder.
        dialogs_.printPreview(this, currentFileName_,
                              [this](QPrinter& printer) { paintPrintout(printer); });
    });
}

void TfMainScreen::paintPrintout(QPrinter& printer) const {
    // Annotations are flattened into the printout. An empty picture paints nothing.
    const QImage printout = imageView_->pictureWithAnnotations();
    if (printout.isNull()) {
        return;
    }
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // Scaled to fit the page while keeping its proportions, then placed at the top-left. A
    // 2000x1000 picture on a 4000x6000 viewport is drawn 4000x2000.
    const QSize size = printout.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), printout);
}

void TfMainScreen::SpeedButton1Click() {
    // Each press doubles the zoom, for example from 100 to 200. Zoom Out halves it, and 1:1 sets
    // it back to 100.
    imageView_->setZoom(imageView_->zoom() * 2.0);
}

void TfMainScreen::SpeedButton2Click() {
    imageView_->setZoom(imageView_->zoom() / 2.0);
}

void TfMainScreen::SpeedButton3Click() {
    pressGrouped(SpeedButton(3));
    // Selecting annotations turns off rectangle selection and drops any current selection.
    imageView_->setVectorMode(ImageView::VectorMode::ObjectSelection);
    imageView_->setMouseMode(ImageView::MouseMode::None);
    imageView_->deselect();
}

void TfMainScreen::SpeedButton16Click() {
    pressGrouped(SpeedButton(16));
    imageView_->setMouseMode(ImageView::MouseMode::RectangleSelection);
}

void TfMainScreen::SpeedButton19Click() {
    // Cropping is refused while any annotation exists, and the user is told why.
    if (imageView_->annotationCount() > 0) {
        dialogs_.showMessage(this, CropWithAnnotations);
        return;
    }
    imageView_->cropToSelection();
    imageView_->deselect();
}

void TfMainScreen::SpeedButton21Click() {
    runReportingErrors([this] {
        // Picture before adjusting. Timer1Timer always starts from this copy, and the guard below
        // frees it.
        adjustBackup_ = std::make_unique<QImage>(imageView_->picture());
        imageManipulation_->resetBars();
        imageManipulation_->adjustSize();
        // Puts the tool at the left edge with its bottom 100 pixels above the screen's bottom;
        // with a height of 1080 and a tool 200 high, y is 780.
        imageManipulation_->move(1, height() - imageManipulation_->frameGeometry().height() - 100);
        // The timer stops and the backup goes when the tool closes, also after an error.
        struct EndOfAdjusting {
            TfMainScreen& screen;
            ~EndOfAdjusting() {
                screen.timer1_->stop();
                screen.adjustBackup_.reset();
            }
        } end{*this};
        // Started only after the guard exists, so the guard stops it whether showAdjustTool
        // returns or throws.
        timer1_->start();
        dialogs_.showAdjustTool(*imageManipulation_);
    });
}

void TfMainScreen::Timer1Timer() {
    // Stopped while working, so the 200 ms wait counts from the end of each adjustment.
    timer1_->stop();
    // A tick that arrives after the tool has closed finds no backup and leaves the timer stopped.
    if (!adjustBackup_) {
        return;
    }
    // From the backup every time, so that adjustments never add up.
    imageView_->setPicture(*adjustBackup_);
    // Slider offsets range from -100 to 100, as read by the tool's getters.
    imageView_->adjust(imageManipulation_->brightness(), imageManipulation_->contrast(),
                       imageManipulation_->saturation());
    imageView_->viewport()->update();
    timer1_->start();
}

void TfMainScreen::SpeedButton17Click() {
    // Annotations and picture turn by the same angle: 270 for right and 90 for left.
    imageView_->rotateAnnotations(270);
    imageView_->rotatePicture(270);
}

void TfMainScreen::SpeedButton18Click() {
    imageView_->rotateAnnotations(90);
    imageView_->rotatePicture(90);
}

void TfMainScreen::SpeedButton4Click() {
    imageView_->fit();
}

void TfMainScreen::SpeedButton5Click() {
    // The same 100 that the zoom buttons double and halve from.
    imageView_->setZoom(100);
}

void TfMainScreen::SpeedButton6Click() {
    startAnnotationTool(SpeedButton(6));
    imageView_->setVectorMode(ImageView::VectorMode::FreehandLine);
}

void TfMainScreen::SpeedButton7Click() {
    startAnnotationTool(SpeedButton(7));
    imageView_->setVectorMode(ImageView::VectorMode::Box);
    AnnotationStyle& next = imageView_->nextObject();
    // Highlight is a solid yellow box flagged as a highlight. Filled box is the same without the
    // flag, and Box clears both flags but keeps whatever brush colour the next object already had.
    next.highlight = true;
    next.brushColour = QColor::fromRgb(AnnotationStyle::Yellow);
    next.solidBrush = true;
}

void TfMainScreen::SpeedButton8Click() {
    startAnnotationTool(SpeedButton(8));
    imageView_->setVectorMode(ImageView::VectorMode::StraightLine);
}

void TfMainScreen::SpeedButton9Click() {
    startAnnotationTool(SpeedButton(9));
    AnnotationStyle& next = imageView_->nextObject();
    next.highlight = false;
    next.solidBrush = false;
    imageView_->setVectorMode(ImageView::VectorMode::Box);
}

void TfMainScreen::SpeedButton10Click() {
    startAnnotationTool(SpeedButton(10));
    imageView_->setVectorMode(ImageView::VectorMode::Box);
    AnnotationStyle& next = imageView_->nextObject();
    next.highlight = false;
    next.brushColour = QColor::fromRgb(AnnotationStyle::Yellow);
    next.solidBrush = true;
}

void TfMainScreen::SpeedButton11Click() {
    startAnnotationTool(SpeedButton(11));
    imageView_->setVectorMode(ImageView::VectorMode::TextBox);
    AnnotationStyle& next = imageView_->nextObject();
    // Text has neither fill nor border, while Note gets a solid yellow fill and a border.
    next.solidBrush = false;
    next.solidBorder = false;
}

void TfMainScreen::SpeedButton12Click() {
    startAnnotationTool(SpeedButton(12));
    imageView_->setVectorMode(ImageView::VectorMode::TextBox);
    AnnotationStyle& next = imageView_->nextObject();
    next.brushColour = QColor::fromRgb(AnnotationStyle::Yellow);
    next.solidBrush = true;
    next.solidBorder = true;
}

void TfMainScreen::SpeedButton13Click() {
    // Goes from the last selected index down to 0, so each removal leaves the lower indices that
    // are still to visit in place.
    for (int index = imageView_->selectedAnnotationCount() - 1; index >= 0; --index) {
        imageView_->removeAnnotation(imageView_->selectedAnnotation(index));
    }
}

void TfMainScreen::Button2Click() {
    // Only hides the window, so no closed signal is sent, unlike in closeEvent.
    hide();
}

void TfMainScreen::ImageView1Click() {
    // Presses the button that matches the view's mode: Select for rectangle selection, or Sel.
    // annot. for object selection with no mouse mode. Other modes leave the buttons as they are.
    if (imageView_->mouseMode() == ImageView::MouseMode::RectangleSelection) {
        pressGrouped(SpeedButton(16));
    } else if (imageView_->vectorMode() == ImageView::VectorMode::ObjectSelection &&
               imageView_->mouseMode() == ImageView::MouseMode::None) {
        pressGrouped(SpeedButton(3));
    }
}

void TfMainScreen::ImageView1NewObject() {
    // Once an annotation is drawn, the tool buttons are released and the view goes back to
    // selecting objects.
    releaseAnnotationButtons();
    imageView_->setVectorMode(ImageView::VectorMode::ObjectSelection);
}

void TfMainScreen::keyPressEvent(QKeyEvent* event) {
    // Esc on the panel's buttons or on the picture hides the main screen.
    if (event->key() == Qt::Key_Escape) {
        Button2Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfMainScreen::closeEvent(QCloseEvent* event) {
    // Closing is reported through closed and is always accepted.
    emit closed();
    event->accept();
}

void TfMainScreen::pressGrouped(QToolButton* button) {
    for (const PanelButton& entry : PanelButtons) {
        if (entry.grouped) {
            // Checks the given button and unchecks the other grouped ones. A button outside the
            // group, or null, unchecks them all.
            SpeedButton(entry.number)->setChecked(SpeedButton(entry.number) == button);
        }
    }
}

void TfMainScreen::releaseAnnotationButtons() {
    for (int number : AnnotationButtons) {
        SpeedButton(number)->setChecked(false);
    }
}

void TfMainScreen::startAnnotationTool(QToolButton* button) {
    // Annotation tools share the grouped behaviour and have no extra step.
    pressGrouped(button);
}

void TfMainScreen::runReportingErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        // Only std::exception types are caught. The message, such as the refusal from
        // saveFormatOf, becomes the error box text.
        dialogs_.reportError(this, QString::fromStdString(error.what()));
    }
}

}  // namespace vorlinde
