/*
 * Builds the frameless capture workspace: an image view above a panel of tool buttons described by
 * one static table, and the slots those buttons run. Each table entry either calls a member slot
 * or hands the view to an annotation tool. Checkable entries form a group kept in step by
 * pressGrouped, also when a click on the picture or a finished drawing changes the view's mode. A
 * capture replaces the picture and resets selection, annotations and zoom. Save, print, adjust and
 * messages go through a replaceable set of dialog functions, and runReportingErrors turns failing
 * actions into error dialogs.
 */
#include "app/MainScreen.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
#include <QScrollBar>
#include <QShortcut>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <map>
#include <stdexcept>

#include "app/AdjustImageDialog.h"
#include "app/AnnotationTool.h"
#include "app/ImageView.h"
#include "app/PanelFlowLayout.h"
#include "app/logic/NextFileName.h"
#include "app/logic/SavedFileName.h"
#include "platform/ScreenCapture.h"

namespace vorlinde {

QString MainScreen::programVersion;

namespace {

constexpr QRgb PANEL_COLOUR = 0xFFE1EBFF;  // red 225, green 235, blue 255
// The adjust preview is rebuilt at most five times a second while the tool is open.
constexpr int ADJUST_TICK_MS = 200;
const QString STATUS_NOTICE = QStringLiteral(" - the virtual barcode reader, by Tormvel");
const QString CROP_WITH_ANNOTATIONS = QStringLiteral(
    "Cropping is possible only without annotations..\r\nPlease capture the image again and "
    "perform the cropping before\r\ncreating annotations.");

// Formats the save dialog offers and the writers accept: those that keep a picture as it
// is saved, and the optional plug-in formats where they are installed.
QStringList saveFormats() {
    // PNG first: it keeps every bar of a screen sharp, where JPEG blurs them.
    QStringList formats{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                        QStringLiteral("bmp"), QStringLiteral("ppm")};
    // tif, tiff and webp are offered only when an installed writer lists them, so every offered
    // format has a writer.
    const QList<QByteArray> installed = QImageWriter::supportedImageFormats();
    for (const char* optional : {"tif", "tiff", "webp"}) {
        if (installed.contains(QByteArray(optional))) {
            formats << QString::fromLatin1(optional);
        }
    }
    return formats;
}

QString saveFormatOf(const QString& fileName) {
    // The format comes from the lower-cased extension, so "shot.PNG" gives "png"; "shot.gif" or a
    // name without an extension throws std::invalid_argument listing the accepted formats, which
    // runReportingErrors shows to the user.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!saveFormats().contains(extension)) {
        throw std::invalid_argument(
            QStringLiteral("Cannot save \"%1\": pictures can be saved as %2 only.")
                .arg(fileName, saveFormats().join(QStringLiteral(", ")))
                .toStdString());
    }
    return extension;
}

// Qt gives a frameless top-level widget the role of a client area; screen readers then
// announce no window when the workspace opens.
QAccessibleInterface* workspaceAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Null for every other class and for non-widgets leaves Qt's own interface in place.
    if (widget == nullptr || className != QLatin1String(MainScreen::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

QString applicationTitle() {
    // Used as the title of message boxes; with no display name set, a fixed name is used.
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("Tormvel Vorlinde") : title;
}

}  // namespace

// Each member of Dialogs is a std::function, so a caller can replace any one of them through
// dialogs().
MainScreen::Dialogs MainScreen::standardDialogs() {
    Dialogs dialogs;
    dialogs.askSaveFileName = [](QWidget* parent, const QString& initialName) {
        // The folder of the last save is offered again; the name itself has none.
        static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // A bare name such as "Capture1.png" is placed in the remembered folder; an absolute name
        // is offered unchanged.
        const QString offered =
            QFileInfo(initialName).isRelative() ? QDir(folder).filePath(initialName) : initialName;
        const QStringList formats = saveFormats();
        QStringList filters;
        for (const QString& format : formats) {
            filters << QStringLiteral("%1 (*.%2)").arg(format.toUpper(), format);
        }
        // Preselects the filter of the offered extension: "Capture1.png" gives index 0, the PNG
        // filter; an extension not in the list gives -1, which falls back to the first filter.
        const qsizetype offeredFormat = formats.indexOf(QFileInfo(initialName).suffix().toLower());
        QString chosenFilter = filters.value(offeredFormat < 0 ? 0 : offeredFormat);
        const QString typed = QFileDialog::getSaveFileName(parent, QStringLiteral("Save"), offered,
                                                           filters.join(";;"), &chosenFilter);
        // The dialog hands back the chosen filter's text; its index in filters is also the index
        // of its format, which goes to SavedFileName::withExtension with the typed name.
        const QString chosen =
            SavedFileName::withExtension(typed, formats.value(filters.indexOf(chosenFilter)));
        // A cancelled dialog returns an empty name and leaves the remembered folder as it was.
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
        // HighResolution renders at the printer's resolution rather than the screen's.
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            // Without a printer the print dialog prints to a PDF file; offer one named
            // after the picture.
            const QString folder =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // A job named "Capture1.png" offers Capture1.pdf in the documents folder.
            printer.setOutputFileName(
                QDir(folder).filePath(QFileInfo(jobName).completeBaseName() + ".pdf"));
        }
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QStringLiteral("Print preview - ") + jobName);
        // The preview asks for its pages each time it needs them; the reference to paint stays
        // valid because exec() returns only when the dialog closes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&paint](QPrinter* target) { paint(*target); });
        preview.exec();
    };
    // adjustImage ends its preview as soon as this returns.
    dialogs.showAdjustTool = [](AdjustImageDialog& tool) { tool.exec(); };
    return dialogs;
}

// A button of the tool panel: its caption and hint, whether it is one of the group in which
// pressing a button releases the others, and what it does: a slot of the main screen, or
// an annotation tool to draw with.
struct MainScreen::PanelEntry {
    PanelAction action;
    const char* caption;
    const char* hint;
    bool grouped;
    // The slot to call; null exactly for the tool entries.
    void (MainScreen::*run)();
    // A static tool object, not owned; when set, runPanelEntry selects it instead of calling run.
    const AnnotationTool* tool;
};

std::span<const MainScreen::PanelEntry> MainScreen::panelEntries() {
    using A = PanelAction;
    using S = MainScreen;
    // Static, so the entry references captured by the click handlers stay valid for the program's
    // life; this order is the order of the panel's buttons and of panelActions.
    static constexpr std::array<PanelEntry, 21> ENTRIES{{
        {A::Save, "Save", "Save", false, &S::save, nullptr},
        {A::Print, "Print", "Print", false, &S::print, nullptr},
        {A::ZoomIn, "Zoom +", "Zoom In", false, &S::zoomIn, nullptr},
        {A::ZoomOut, "Zoom -", "Zoom Out", false, &S::zoomOut, nullptr},
        {A::SelectAnnotations, "Sel. annot.", "Select Annotations", true, &S::selectAnnotations,
         nullptr},
        {A::Select, "Select", "Select", true, &S::selectArea, nullptr},
        {A::Crop, "Crop sel", "Crop the image based on the selection", false, &S::cropToSelection,
         nullptr},
        {A::Read, "Read", "Read barcodes (from the selection, or the whole picture)", false,
         &S::readRequested, nullptr},
        {A::AdjustImage, "Adjust", "Adjust image", false, &S::adjustImage, nullptr},
        {A::RotateRight, "Rot. right", "Rotate right", false, &S::rotateRight, nullptr},
        {A::RotateLeft, "Rot. left", "Rotate left", false, &S::rotateLeft, nullptr},
        {A::FitToWindow, "Fit", "Fit to window", false, &S::fitToWindow, nullptr},
        {A::ActualSize, "1:1", "Effective size", false, &S::showActualSize, nullptr},
        {A::Freehand, "Freehand", "New freehand annotation", true, nullptr,
         &AnnotationTool::FREEHAND},
        {A::Highlight, "Highlight", "New highlight annotation", true, nullptr,
         &AnnotationTool::HIGHLIGHT},
        {A::Line, "Line", "New line annotation", true, nullptr, &AnnotationTool::LINE},
        {A::Box, "Box", "New box annotation", true, nullptr, &AnnotationTool::BOX},
        {A::FilledBox, "Filled box", "New filled box annotation", true, nullptr,
         &AnnotationTool::FILLED_BOX},
        {A::Text, "Text", "New text annotation", true, nullptr, &AnnotationTool::TEXT},
        {A::Note, "Note", "New notes annotation", true, nullptr, &AnnotationTool::NOTE},
        {A::DeleteAnnotations, "Delete", "Delete annotation", false, &S::deleteSelectedAnnotations,
         nullptr},
    }};
    return ENTRIES;
}

std::vector<PanelAction> MainScreen::panelActions() {
    std::vector<PanelAction> actions;
    for (const PanelEntry& entry : panelEntries()) {
        actions.push_back(entry.action);
    }
    return actions;
}

struct MainScreen::Panel {
    // One button per table entry, filled by addPanelButton; panelButton looks here with at(),
    // which throws std::out_of_range for an action without a button.
    std::map<PanelAction, QToolButton*> buttons;
    QPushButton* options = nullptr;
    QPushButton* minimise = nullptr;
    QLabel* status = nullptr;
};

// Must run before the first screen is built: the constructor copies programVersion into the status
// label, which otherwise shows no version.
void MainScreen::readProgramVersion() {
    programVersion = QStringLiteral(VORLINDE_VERSION);
}

MainScreen::MainScreen(ScreenCapture& capture, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      capture_(capture),
      adjustImageDialog_(std::make_unique<AdjustImageDialog>(this)),
      panel_(std::make_unique<Panel>()),
      currentFileName_(QStringLiteral("Capture1.png")),
      dialogs_(standardDialogs()) {
    // Before the first name is set: naming a widget can make Qt build and cache its
    // accessible interface, and the cached one would then be the client area.
    static const bool accessibleAsWindow = [] {
        // Runs once per process, the first time a screen is built, however many are built.
        QAccessible::installFactory(workspaceAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsWindow);
    setObjectName(QStringLiteral("mainScreen"));
    setWindowTitle(QStringLiteral("Vorlinde"));
    setAccessibleName(QStringLiteral("Vorlinde workspace"));

    imageView_ = new ImageView(this);
    imageView_->setObjectName(QStringLiteral("imageView"));
    // In step with the Select button that buildPanel checks.
    imageView_->setMouseMode(ImageView::MouseMode::RectangleSelection);
    connect(imageView_, &ImageView::clicked, this, &MainScreen::pictureClicked);
    connect(imageView_, &ImageView::newObject, this, &MainScreen::annotationAdded);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1: the picture takes all the height the panel leaves.
    layout->addWidget(imageView_, 1);
    // Needs the layout made above, since buildPanel adds the panel through layout(); the status
    // label it creates is filled on the next line.
    buildPanel();
    panel_->status->setText(QStringLiteral("Vorlinde ") + programVersion + STATUS_NOTICE);

    adjustTimer_ = new QTimer(this);
    adjustTimer_->setInterval(ADJUST_TICK_MS);
    connect(adjustTimer_, &QTimer::timeout, this, &MainScreen::refreshAdjustPreview);

    // Ctrl+S saves while this window is active, wherever the focus is inside it.
    auto* saveShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(saveShortcut, &QShortcut::activated, this, &MainScreen::save);
}

MainScreen::~MainScreen() = default;

void MainScreen::buildPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    // Without auto-fill the frame would not paint its palette's window colour.
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(PANEL_COLOUR));
    panel->setPalette(colours);

    // On a screen narrower than the panel, the buttons carry on in a second row.
    auto* row = new PanelFlowLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (const PanelEntry& entry : panelEntries()) {
        addPanelButton(entry, *row);
    }
    // The group starts on Select, matching the view's rectangle-selection mode.
    panelButton(PanelAction::Select)->setChecked(true);

    panel_->options = new QPushButton(QStringLiteral("Options"), panel);
    panel_->options->setObjectName(QStringLiteral("optionsButton"));
    connect(panel_->options, &QPushButton::clicked, this, &MainScreen::settingsRequested);
    panel_->minimise = new QPushButton(QStringLiteral("Minimize"), panel);
    panel_->minimise->setObjectName(QStringLiteral("minimiseButton"));
    connect(panel_->minimise, &QPushButton::clicked, this, &MainScreen::minimise);
    for (QPushButton* button : {panel_->options, panel_->minimise}) {
        button->setAutoDefault(false);
        // A fixed 8-pixel gap goes before each of the two buttons.
        row->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        row->addWidget(button);
    }

    panel_->status = new QLabel(panel);
    panel_->status->setObjectName(QStringLiteral("statusLabel"));
    panel_->status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(panel_->status);

    layout()->addWidget(panel);
}

void MainScreen::addPanelButton(const PanelEntry& entry, PanelFlowLayout& row) {
    // Parented to the panel frame that owns the layout.
    auto* button = new QToolButton(row.parentWidget());
    button->setText(QString::fromLatin1(entry.caption));
    button->setToolTip(QString::fromLatin1(entry.hint));
    // The captions are abbreviated ("Sel. annot."); a screen reader says the whole hint.
    button->setAccessibleName(QString::fromLatin1(entry.hint));
    button->setAutoRaise(true);
    // Only grouped entries are checkable; the others act once per click.
    button->setCheckable(entry.grouped);
    button->setFocusPolicy(Qt::NoFocus);
    // entry refers into the static table, so capturing it by reference stays valid for as long as
    // the button exists.
    connect(button, &QToolButton::clicked, this, [this, &entry] { runPanelEntry(entry); });
    row.addWidget(button);
    panel_->buttons[entry.action] = button;
}

void MainScreen::runPanelEntry(const PanelEntry& entry) {
    // A tool entry presses its button in the group, then lets the tool set the view's modes; every
    // other entry in the table has a non-null slot to call.
    if (entry.tool != nullptr) {
        pressGrouped(entry.action);
        entry.tool->select(*imageView_);
        return;
    }
    (this->*entry.run)();
}

// Returns false, keeping the current picture, annotations and selection, when the size is not
// positive or the capture yields a null image.
bool MainScreen::captureRectangle(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // A refused capture (a Wayland desktop without a screenshot service, a denied
    // permission) must not cost the user the picture they were working on.
    const QImage shot = capture_.capture(x, y, width, height);
    if (shot.isNull()) {
        return false;
    }
    // Cleared only once the shot is in hand.
    startClean();
    imageView_->resizePicture(QSize(width, height));
    imageView_->setPicture(shot);
    // Scrolls to the top-left corner of the new picture.
    imageView_->horizontalScrollBar()->setValue(0);
    imageView_->verticalScrollBar()->setValue(0);
    return true;
}

// Nothing of the previous capture may carry over: a selection left from it would be read
// instead of what the new capture shows, and an annotation tool left pressed would turn
// the user's first drag into a drawing. The view starts at the picture's origin and size.
void MainScreen::startClean() {
    imageView_->removeAllAnnotations();
    imageView_->deselect();
    releaseAnnotationButtons();
    // Presses Select and sets rectangle selection, which ends any vector mode.
    selectArea();
    imageView_->setZoom(100);
}

bool MainScreen::capturePrimaryScreen() {
    // Captures from the primary screen's origin at the size the capture reports.
    const QSize screen = capture_.primaryScreenSize();
    return captureRectangle(0, 0, screen.width(), screen.height());
}

void MainScreen::showMaximisedInFront() {
    showMaximized();
    raise();
    // Brings the window in front of others and gives it input focus.
    activateWindow();
}

ImageView* MainScreen::imageView() const {
    return imageView_;
}

AdjustImageDialog& MainScreen::adjustImageDialog() const {
    return *adjustImageDialog_;
}

QString MainScreen::currentFileName() const {
    return currentFileName_;
}

// A reference, so a caller can replace any dialog function.
MainScreen::Dialogs& MainScreen::dialogs() {
    return dialogs_;
}

QToolButton* MainScreen::panelButton(PanelAction action) const {
    return panel_->buttons.at(action);
}

QPushButton* MainScreen::optionsButton() const {
    return panel_->options;
}

QPushButton* MainScreen::minimiseButton() const {
    return panel_->minimise;
}

QLabel* MainScreen::statusLabel() const {
    return panel_->status;
}

void MainScreen::save() {
    // Any std::exception from naming or writing ends as an error dialog.
    runReportingErrors([this] {
        // The annotations go into a copy; the workspace keeps them as a separate layer.
        const QImage copy = imageView_->pictureWithAnnotations();
        const QString chosen = dialogs_.askSaveFileName(this, currentFileName_);
        // Cancel returns an empty name: nothing is written and the offered name stays.
        if (chosen.isEmpty()) {
            return;
        }
        saveAs(chosen, copy);
    });
}

void MainScreen::saveAs(const QString& fileName, const QImage& image) {
    // Refused before anything changes: a name we cannot write is not taken over.
    const QString format = saveFormatOf(fileName);
    currentFileName_ = fileName;
    setWindowTitle(fileName);
    QImageWriter writer(fileName, format.toLatin1());
    if (!writer.write(image)) {
        throw std::runtime_error(QStringLiteral("Cannot write \"%1\": %2")
                                     .arg(fileName, writer.errorString())
                                     .toStdString());
    }
    // After a successful write, the next save offers the name NextFileName derives from this one.
    currentFileName_ = NextFileName::after(fileName);
}

void MainScreen::print() {
    runReportingErrors([this] {
        // currentFileName_ names the print job and any PDF file offered when no printer exists.
        dialogs_.printPreview(this, currentFileName_,
                              [this](QPrinter& printer) { paintPrintout(printer); });
    });
}

void MainScreen::paintPrintout(QPrinter& printer) const {
    // Rebuilt on every preview request, so it shows the annotations as they are at that moment.
    const QImage printout = imageView_->pictureWithAnnotations();
    // Without a picture the page stays blank.
    if (printout.isNull()) {
        return;
    }
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // Fits the page keeping proportions, enlarging or shrinking: 1920 x 1080 on a 4800 x 6600
    // viewport gives 4800 x 2700, drawn at the page's top-left.
    const QSize size = printout.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), printout);
}

void MainScreen::zoomIn() {
    // Doubles: 100 goes to 200, then 400; zoomOut halves to 50, then 25, and never reaches 0,
    // which setZoom would ignore.
    imageView_->setZoom(imageView_->zoom() * 2.0);
}

void MainScreen::zoomOut() {
    imageView_->setZoom(imageView_->zoom() / 2.0);
}

void MainScreen::selectAnnotations() {
    pressGrouped(PanelAction::SelectAnnotations);
    // Object selection is not a creation mode, so it leaves the mouse mode as it was; the next
    // line turns rectangle selection off.
    imageView_->setVectorMode(ImageView::VectorMode::ObjectSelection);
    imageView_->setMouseMode(ImageView::MouseMode::None);
    // Drops the rectangle so that Read and Crop no longer use it.
    imageView_->deselect();
}

void MainScreen::selectArea() {
    pressGrouped(PanelAction::Select);
    // Ends any vector mode, so a drag draws a selection rectangle again.
    imageView_->setMouseMode(ImageView::MouseMode::RectangleSelection);
}

void MainScreen::cropToSelection() {
    // The view crops the pixels but leaves annotations in place, so they would no longer sit over
    // what they marked; with any annotation present the crop is refused with a message.
    if (imageView_->annotationCount() > 0) {
        dialogs_.showMessage(this, CROP_WITH_ANNOTATIONS);
        return;
    }
    imageView_->cropToSelection();
    // The old rectangle referred to the uncropped picture.
    imageView_->deselect();
}

void MainScreen::adjustImage() {
    runReportingErrors([this] {
        // The picture before adjusting; every preview is rebuilt from it.
        adjustBackup_ = std::make_unique<QImage>(imageView_->picture());
        adjustImageDialog_->resetBars();
        adjustImageDialog_->adjustSize();
        // Near the bottom-left corner, 100 pixels above the bottom: a 300-pixel-high dialog on a
        // 1080-pixel-high screen gets y = 1080 - 300 - 100 = 680.
        adjustImageDialog_->move(1, height() - adjustImageDialog_->frameGeometry().height() - 100);
        // The timer stops and the backup goes when the tool closes, also after an error.
        struct EndOfAdjusting {
            MainScreen& screen;
            ~EndOfAdjusting() {
                screen.adjustTimer_->stop();
                screen.adjustBackup_.reset();
            }
        } end{*this};
        // Started after the guard exists, so any way out of this block stops it.
        adjustTimer_->start();
        dialogs_.showAdjustTool(*adjustImageDialog_);
    });
}

void MainScreen::refreshAdjustPreview() {
    // Stopped while the picture is rebuilt and restarted afterwards; once the backup is gone the
    // ticks end here. Brightness 20 held for three ticks gives +20 once, not 60.
    adjustTimer_->stop();
    if (!adjustBackup_) {
        return;
    }
    // From the backup every time, so that adjustments never add up.
    imageView_->setPicture(*adjustBackup_);
    imageView_->adjust(adjustImageDialog_->brightness(), adjustImageDialog_->contrast(),
                       adjustImageDialog_->saturation());
    imageView_->viewport()->update();
    adjustTimer_->start();
}

void MainScreen::rotateRight() {
    // 270 degrees counter-clockwise is a quarter turn clockwise; layer and picture take the same
    // angle so the annotations stay over the same pixels.
    imageView_->rotateAnnotations(270);
    imageView_->rotatePicture(270);
}

void MainScreen::rotateLeft() {
    // A quarter turn counter-clockwise, the layer first as in rotateRight.
    imageView_->rotateAnnotations(90);
    imageView_->rotatePicture(90);
}

void MainScreen::fitToWindow() {
    imageView_->fit();
}

void MainScreen::showActualSize() {
    imageView_->setZoom(100);
}

void MainScreen::deleteSelectedAnnotations() {
    // Backwards from the last: each removal shortens the selected list, and removing the highest
    // index first keeps the lower indices valid.
    for (int index = imageView_->selectedAnnotationCount() - 1; index >= 0; --index) {
        imageView_->removeAnnotation(imageView_->selectedAnnotation(index));
    }
}

void MainScreen::minimise() {
    // Hides the frameless window rather than minimising it.
    hide();
}

void MainScreen::pictureClicked() {
    // Puts the panel's group in step with the view after a click; in any other mode combination
    // the checked button stays.
    if (imageView_->mouseMode() == ImageView::MouseMode::RectangleSelection) {
        pressGrouped(PanelAction::Select);
    } else if (imageView_->vectorMode() == ImageView::VectorMode::ObjectSelection &&
               imageView_->mouseMode() == ImageView::MouseMode::None) {
        pressGrouped(PanelAction::SelectAnnotations);
    }
}

void MainScreen::annotationAdded() {
    // After one drawing the tool is released and the view turns to object selection, so the next
    // drag selects instead of drawing another annotation.
    releaseAnnotationButtons();
    imageView_->setVectorMode(ImageView::VectorMode::ObjectSelection);
}

void MainScreen::keyPressEvent(QKeyEvent* event) {
    // Esc on the panel's buttons or on the picture hides the main screen.
    if (event->key() == Qt::Key_Escape) {
        minimise();
        event->accept();
        return;
    }
    // Every other key goes to QWidget's handling.
    QWidget::keyPressEvent(event);
}

void MainScreen::closeEvent(QCloseEvent* event) {
    // Listeners hear of the close before the window goes; the close is always accepted.
    emit closed();
    event->accept();
}

// Checks the action's button and unchecks every other grouped one; an action outside the group
// unchecks them all.
void MainScreen::pressGrouped(PanelAction action) {
    for (const PanelEntry& entry : panelEntries()) {
        if (entry.grouped) {
            panelButton(entry.action)->setChecked(entry.action == action);
        }
    }
}

// Unchecks only the tool buttons, leaving Select and Sel. annot. as they are.
void MainScreen::releaseAnnotationButtons() {
    for (const PanelEntry& entry : panelEntries()) {
        if (entry.tool != nullptr) {
            panelButton(entry.action)->setChecked(false);
        }
    }
}

// Only std::exception and its subclasses become error dialogs; other exceptions pass on to the
// caller.
void MainScreen::runReportingErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        dialogs_.reportError(this, QString::fromStdString(error.what()));
    }
}

}  // namespace vorlinde
