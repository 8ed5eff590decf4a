/*
 * Drives MainScreen end to end through WorkspaceFixture by clicking panel buttons, dragging on the
 * view and typing. Dialogs are replaced through screen->dialogs() hooks or fed from the fixture's
 * queued answers, and the fixture records offered names, messages, errors and print jobs; a fake
 * screen capture supplies pictures. The tests cover start-up state, accessible names, zoom steps,
 * annotation tools and how their styles carry over, and the crop rules. They also cover deletion,
 * rotation, printing to PDF, and saving with numbered names and format checks. The adjust tool's
 * live preview and captures that reset the workspace are tested last.
 */
#include "app/MainScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "WorkspaceFixture.h"
#include "app/AdjustImageDialog.h"
#include "app/Annotation.h"
#include "app/ImageView.h"
#include "app/TextAnnotation.h"
#include "support/qt/AccessibleNames.h"

namespace vorlinde {
namespace {

using MainScreenTest = WorkspaceFixture;

// Start-up state: only the Select button is down, the mouse draws rectangle selections, the file
// name is Capture1.png and the window is frameless.
TEST_F(MainScreenTest, StartsWithItsInitialCaptionModesAndColours) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Vorlinde"));
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture1.png"));
    EXPECT_TRUE(screen->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(buttonsDown(), Actions{PanelAction::Select});
    EXPECT_EQ(view().mouseMode(), ImageView::MouseMode::RectangleSelection);
    EXPECT_TRUE(screen->statusLabel()->text().startsWith(QStringLiteral("Vorlinde ")));
    EXPECT_EQ(screen->panelButton(PanelAction::Crop)->text(), QStringLiteral("Crop sel"));
    EXPECT_EQ(screen->panelButton(PanelAction::Read)->toolTip(),
              QStringLiteral("Read barcodes (from the selection, or the whole picture)"));
    EXPECT_EQ(screen->panelButton(PanelAction::Note)->toolTip(),
              QStringLiteral("New notes annotation"));
    EXPECT_EQ(screen->optionsButton()->text(), QStringLiteral("Options"));
    EXPECT_EQ(screen->minimiseButton()->text(), QStringLiteral("Minimize"));
    EXPECT_EQ(view().backgroundBrush().color(), QColor(235, 241, 255));
}

// To assistive technologies the workspace is a window with a name, and no control is
// anonymous.
TEST_F(MainScreenTest, WorkspaceAndItsControlsAreNamedToAssistiveTechnologies) {
    // The window must report the Window role and its name. unnamedControls lists controls without
    // an accessible name, and must be empty for both the screen and the adjust dialog.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(screen.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Vorlinde workspace"));
    EXPECT_EQ(test::AccessibleNames::unnamedControls(*screen), QStringList());
    EXPECT_EQ(test::AccessibleNames::unnamedControls(screen->adjustImageDialog()), QStringList());
}

TEST_F(MainScreenTest, StatusLabelShowsTheProgramVersion) {
    // The version is read before a second MainScreen is built, and the test expects that screen's
    // label to start with "Vorlinde 0.".
    MainScreen::readProgramVersion();
    MainScreen another(capture);
    EXPECT_TRUE(another.statusLabel()->text().startsWith(QStringLiteral("Vorlinde 0.")))
        << another.statusLabel()->text().toStdString();
}

struct ZoomCase {
    const char* name;
    std::vector<PanelAction> buttons;
    double zoom;
};

class MainScreenZoomTest : public WorkspaceFixture, public testing::WithParamInterface<ZoomCase> {};

// After ActualSize each ZoomIn doubles and each ZoomOut halves: two ins give 100 to 200 to 400,
// and five outs give 100 / 32 = 3.125. ActualSize afterwards returns to 100 whatever came before.
TEST_P(MainScreenZoomTest, FollowsTheZoomButtons) {
    click(PanelAction::ActualSize);  // from 100
    for (PanelAction button : GetParam().buttons) {
        click(button);
    }
    EXPECT_DOUBLE_EQ(view().zoom(), GetParam().zoom);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MainScreenZoomTest,
    testing::Values(ZoomCase{"InTwice", {PanelAction::ZoomIn, PanelAction::ZoomIn}, 400},
                    ZoomCase{"Out", {PanelAction::ZoomOut}, 50},
                    ZoomCase{
                        "OutThenEffective", {PanelAction::ZoomOut, PanelAction::ActualSize}, 100},
                    ZoomCase{"InTwiceThenEffective",
                             {PanelAction::ZoomIn, PanelAction::ZoomIn, PanelAction::ActualSize},
                             100},
                    ZoomCase{"OutFiveTimes",
                             {PanelAction::ZoomOut, PanelAction::ZoomOut, PanelAction::ZoomOut,
                              PanelAction::ZoomOut, PanelAction::ZoomOut},
                             3.125}),
    [](const auto& each) { return std::string(each.param.name); });

// What each annotation tool sets up for the next object.
struct ToolCase {
    // solidBorder is compared only for text-box tools, and the brush colour only for tools that
    // fill.
    const char* name;
    PanelAction button;
    ImageView::VectorMode mode;
    bool highlight;
    bool solidBrush;
    bool solidBorder;
};

class MainScreenToolTest : public WorkspaceFixture, public testing::WithParamInterface<ToolCase> {};

// A tool is down while it waits for its one object. After the drag the panel switches to Select
// Annotations with object selection and no mouse mode, ready to pick what was drawn.
TEST_P(MainScreenToolTest, DrawsOneObjectThenSelectsObjects) {
    const ToolCase tool = GetParam();
    click(tool.button);
    EXPECT_EQ(buttonsDown(), Actions{tool.button});
    EXPECT_EQ(view().vectorMode(), tool.mode);
    EXPECT_EQ(view().mouseMode(), ImageView::MouseMode::None);

    drag(QPointF(5.5, 5.5), QPointF(20.5, 15.5));

    ASSERT_EQ(view().annotationCount(), 1);
    const AnnotationStyle& drawn = view().annotation(0)->style();
    EXPECT_EQ(drawn.highlight, tool.highlight);
    EXPECT_EQ(drawn.solidBrush, tool.solidBrush);
    if (tool.mode == ImageView::VectorMode::TextBox) {
        EXPECT_EQ(drawn.solidBorder, tool.solidBorder);
    }
    if (tool.solidBrush) {
        EXPECT_EQ(drawn.brushColour, QColor(Qt::yellow));
    }
    // None of the seven tools stays down; the click on the view presses "Select Annotations".
    EXPECT_EQ(buttonsDown(), Actions{PanelAction::SelectAnnotations});
    EXPECT_EQ(view().vectorMode(), ImageView::VectorMode::ObjectSelection);
    EXPECT_EQ(view().mouseMode(), ImageView::MouseMode::None);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, MainScreenToolTest,
    testing::Values(
        ToolCase{"Freehand", PanelAction::Freehand, ImageView::VectorMode::FreehandLine, false,
                 false, true},
        ToolCase{"Highlight", PanelAction::Highlight, ImageView::VectorMode::Box, true, true, true},
        ToolCase{"Line", PanelAction::Line, ImageView::VectorMode::StraightLine, false, false,
                 true},
        ToolCase{"Box", PanelAction::Box, ImageView::VectorMode::Box, false, false, true},
        ToolCase{"FilledBox", PanelAction::FilledBox, ImageView::VectorMode::Box, false, true,
                 true},
        ToolCase{"Text", PanelAction::Text, ImageView::VectorMode::TextBox, false, false, false},
        ToolCase{"Note", PanelAction::Note, ImageView::VectorMode::TextBox, false, true, true}),
    [](const auto& each) { return std::string(each.param.name); });

// Style fields persist between tools. Highlight turns highlight and fill on with yellow, Line
// leaves them alone, and Box turns highlight and fill off but keeps the yellow brush colour for
// later tools.
TEST_F(MainScreenTest, AttributesPersistFromOneToolToTheNext) {
    drawWith(PanelAction::Highlight, QPoint(1, 1), QPoint(5, 5));  // highlight: on, yellow, solid
    drawWith(PanelAction::Line, QPoint(1, 1), QPoint(5, 5));       // line: changes none of them
    click(PanelAction::Box);                                       // box: highlight off, no fill
    EXPECT_FALSE(view().nextObject().highlight);
    EXPECT_FALSE(view().nextObject().solidBrush);
    EXPECT_EQ(view().nextObject().brushColour, QColor(Qt::yellow));
}

// Switching to Select Annotations drops any rectangle selection. Select restores rectangle mode,
// and unlike the drawing tools it stays down after a drag.
TEST_F(MainScreenTest, SelectAndSelectAnnotationsSwitchTheMouse) {
    view().setSelection(QRect(1, 1, 5, 5));
    click(PanelAction::SelectAnnotations);
    EXPECT_EQ(buttonsDown(), Actions{PanelAction::SelectAnnotations});
    EXPECT_EQ(view().vectorMode(), ImageView::VectorMode::ObjectSelection);
    EXPECT_EQ(view().mouseMode(), ImageView::MouseMode::None);
    EXPECT_FALSE(view().hasSelection());

    click(PanelAction::Select);
    EXPECT_EQ(buttonsDown(), Actions{PanelAction::Select});
    EXPECT_EQ(view().mouseMode(), ImageView::MouseMode::RectangleSelection);
    EXPECT_EQ(view().vectorMode(), ImageView::VectorMode::None);
    drag(QPointF(2.5, 2.5), QPointF(8.5, 9.5));
    EXPECT_EQ(view().selection(), QRect(QPoint(2, 2), QPoint(8, 9)));
    EXPECT_EQ(buttonsDown(), Actions{PanelAction::Select});
}

// pictureAfter is the expected size after Crop, and message says whether the refusal text appears.
struct CropCase {
    const char* name;
    bool annotated;
    bool selected;
    QSize pictureAfter;
    bool message;
};

class MainScreenCropTest : public WorkspaceFixture, public testing::WithParamInterface<CropCase> {};

// Crop acts only with a selection and no annotations. Any annotation brings the refusal and leaves
// picture and selection as they were, and with neither present nothing happens and no message
// appears.
TEST_P(MainScreenCropTest, CropsOnlyASelectionWithoutAnnotations) {
    const CropCase crop = GetParam();
    if (crop.annotated) {
        drawWith(PanelAction::Box, QPoint(40, 30), QPoint(50, 40));
        // Drawing leaves Select Annotations down, so Select is clicked to return to
        // rectangle-selection mode before a selection is set.
        click(PanelAction::Select);
    }
    if (crop.selected) {
        view().setSelection(QRect(10, 5, 20, 15));
    }
    const QImage before = view().picture();

    click(PanelAction::Crop);

    EXPECT_EQ(view().picture().size(), crop.pictureAfter);
    if (crop.message) {
        ASSERT_EQ(messages.size(), 1);
        // The refusal text is compared character for character, including its \r\n breaks.
        EXPECT_EQ(messages[0],
                  QStringLiteral("Cropping is possible only without annotations..\r\nPlease "
                                 "capture the image again and perform the cropping before\r\n"
                                 "creating annotations."));
        EXPECT_EQ(view().picture(), before);
        EXPECT_EQ(view().hasSelection(), crop.selected);
    } else {
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(view().hasSelection());
    }
    if (crop.selected && !crop.annotated) {
        // A successful crop leaves exactly the 20 x 15 region at (10,5) of the pattern.
        EXPECT_EQ(view().picture(), patternPicture(ScreenWidth, ScreenHeight).copy(10, 5, 20, 15));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainScreenCropTest,
    testing::Values(CropCase{"SelectionOnly", false, true, QSize(20, 15), false},
                    CropCase{"AnnotationAndSelection", true, true, QSize(64, 48), true},
                    CropCase{"AnnotationOnly", true, false, QSize(64, 48), true},
                    CropCase{"Nothing", false, false, QSize(64, 48), false}),
    [](const auto& each) { return std::string(each.param.name); });

// Three boxes start at x 2, 20 and 40. With the first and last selected, Delete must leave the
// middle one, the very same object, and a second Delete with nothing selected changes nothing.
TEST_F(MainScreenTest, DeleteRemovesTheSelectedAnnotationsOnly) {
    for (int left : {2, 20, 40}) {
        drawWith(PanelAction::Box, QPoint(left, 2), QPoint(left + 10, 12));
    }
    ASSERT_EQ(view().annotationCount(), 3);
    Annotation* kept = view().annotation(1);
    view().annotation(0)->setSelected(true);
    view().annotation(2)->setSelected(true);

    click(PanelAction::DeleteAnnotations);

    ASSERT_EQ(view().annotationCount(), 1);
    EXPECT_EQ(view().annotation(0), kept);
    click(PanelAction::DeleteAnnotations);  // nothing selected: nothing happens
    EXPECT_EQ(view().annotationCount(), 1);
}

// The rubber band from (0.5,0.5) to (15.5,15.5) encloses only the first box.
TEST_F(MainScreenTest, DrawnObjectsCanBeSelectedWithTheMouse) {
    drawWith(PanelAction::FilledBox, QPoint(2, 2), QPoint(12, 12));
    drawWith(PanelAction::FilledBox, QPoint(30, 2), QPoint(40, 12));
    // Object selection is on after drawing; a rubber band around the first picks it.
    drag(QPointF(0.5, 0.5), QPointF(15.5, 15.5));
    ASSERT_EQ(view().selectedAnnotationCount(), 1);
    click(PanelAction::DeleteAnnotations);
    ASSERT_EQ(view().annotationCount(), 1);
    // The box left must be the second: its bounding rectangle starts at 30 - 1.5 - 1 = 27.5, not
    // near 2.
    EXPECT_EQ(view().annotation(0)->sceneBoundingRect().left(), 30 - 3 / 2.0 - 1.0);
}

struct RotateCase {
    PanelAction button;
    double angle;
};

class MainScreenRotateTest : public WorkspaceFixture,
                             public testing::WithParamInterface<RotateCase> {};

// RotateRight matches a 270 turn and RotateLeft a 90 turn under the same QTransform convention.
// Either way the 64 x 48 picture becomes 48 x 64, and the annotations turn with it.
TEST_P(MainScreenRotateTest, TurnsPictureAndAnnotationsAQuarter) {
    drawWith(PanelAction::FilledBox, QPoint(3, 4), QPoint(12, 9));
    drawWith(PanelAction::Highlight, QPoint(20, 20), QPoint(40, 30));
    QTransform quarter;
    quarter.rotate(-GetParam().angle);
    const QImage expected = view().pictureWithAnnotations().transformed(quarter);

    click(GetParam().button);

    EXPECT_EQ(view().picture().size(), QSize(ScreenHeight, ScreenWidth));
    EXPECT_EQ(view().picture(), patternPicture(ScreenWidth, ScreenHeight).transformed(quarter));
    EXPECT_EQ(view().pictureWithAnnotations(), expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainScreenRotateTest,
                         testing::Values(RotateCase{PanelAction::RotateRight, 270},
                                         RotateCase{PanelAction::RotateLeft, 90}),
                         [](const auto& each) {
                             // Parameter names are derived from the button, since RotateCase has
                             // no name field.
                             return each.param.button == PanelAction::RotateRight ? "Right"
                                                                                  : "Left";
                         });

// The print-preview hook is replaced by one that hands a high-resolution PDF printer to the paint
// callback it receives. The job name is the current file name. After printing, the picture must
// still be turned, the annotation still present and no error reported.
TEST_F(MainScreenTest, PrintingToPdfLeavesRotationAndAnnotationsAsTheyWere) {
    drawWith(PanelAction::FilledBox, QPoint(3, 4), QPoint(12, 9));
    click(PanelAction::RotateLeft);
    const QImage rotated = view().picture();
    const QString pdf = folder.filePath(QStringLiteral("printout.pdf"));
    screen->dialogs().printPreview = [&](QWidget*, const QString& jobName,
                                         const std::function<void(QPrinter&)>& paint) {
        printJobs << jobName;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setDocName(jobName);
        paint(printer);
    };

    click(PanelAction::Print);

    EXPECT_EQ(printJobs, QStringList{QStringLiteral("Capture1.png")});
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The file is accepted as a PDF when it starts with "%PDF" and holds more than 1000 bytes.
    EXPECT_TRUE(printed.read(4) == "%PDF");
    EXPECT_GT(printed.size(), 1000);
    EXPECT_EQ(view().picture(), rotated);
    EXPECT_EQ(view().annotationCount(), 1);
    EXPECT_TRUE(errors.isEmpty());
}

// Uses the standard preview with real modal dialogs and runs only where no printer is installed.
// Nested single-shot timers drive the dialogs while click blocks in their event loops.
TEST_F(MainScreenTest, ThePrintPreviewPrintsToAPdfFileWithoutAPrinter) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed here";
    }
    drawWith(PanelAction::FilledBox, QPoint(3, 4), QPoint(12, 9));
    const QImage before = view().picture();
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    screen->dialogs().printPreview = MainScreen::standardDialogs().printPreview;
    QString previewTitle;
    QString offeredPdf;
    // In the preview, "Print" opens the print dialog, where the PDF file is the printer.
    QTimer::singleShot(100, [&] {
        // Runs once the modal preview is up. It records the title, arms a second timer for the
        // print dialog that Print opens, and triggers the preview's Print action; without one it
        // rejects the preview.
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        previewTitle = preview->windowTitle();
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The print dialog's file field is found by its object name "filename". The test
            // records the offered path, replaces it with the test's own, and accepts the dialog.
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            offeredPdf = file->text();
            file->setText(pdf);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Print")) {
                action->trigger();
                return;
            }
        }
        preview->reject();
    });
    // Whatever goes wrong, no dialog stays open.
    QTimer::singleShot(15000, [] {
        // Each close can uncover an outer modal dialog, so the loop continues until none is
        // active.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });

    click(PanelAction::Print);

    EXPECT_TRUE(previewTitle.contains(QStringLiteral("Capture1.png")));
    // The offered PDF is named after the current file, with Capture1.png becoming Capture1.pdf.
    EXPECT_TRUE(offeredPdf.endsWith(QStringLiteral("/Capture1.pdf"))) << offeredPdf.toStdString();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
    EXPECT_GT(printed.size(), 1000);
    EXPECT_EQ(view().picture(), before);
    EXPECT_EQ(view().annotationCount(), 1);
}

// Two answers are queued, one for each save. Saving as Capture1.jpg makes the window title the
// saved path and advances the offered name to Capture2.jpg. Ctrl+S saves again, and the name moves
// on to Capture3.jpg.
TEST_F(MainScreenTest, SavingTwiceOffersTheNextNumber) {
    drawWith(PanelAction::FilledBox, QPoint(3, 4), QPoint(12, 9));
    answers << folder.filePath(QStringLiteral("Capture1.jpg"))
            << folder.filePath(QStringLiteral("Capture2.jpg"));

    click(PanelAction::Save);
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture2.jpg"));
    EXPECT_EQ(screen->windowTitle(), folder.filePath(QStringLiteral("Capture1.jpg")));
    QTest::keyClick(screen.get(), Qt::Key_S, Qt::ControlModifier);  // Ctrl+S saves too

    EXPECT_EQ(offeredNames,
              (QStringList{QStringLiteral("Capture1.png"), QStringLiteral("Capture2.jpg")}));
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture3.jpg"));
    const QImage saved(folder.filePath(QStringLiteral("Capture1.jpg")));
    ASSERT_EQ(saved.size(), QSize(ScreenWidth, ScreenHeight));
    // Pixel (7,6) lies inside the box drawn from (3,4) to (12,9). The thresholds leave room for
    // JPEG's losses around yellow.
    const QColor box = saved.pixelColor(7, 6);  // inside the yellow box, after JPEG's losses
    EXPECT_GT(box.red(), 200);
    EXPECT_GT(box.green(), 200);
    EXPECT_LT(box.blue(), 60);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Capture2.jpg"))));
    EXPECT_EQ(view().annotationCount(), 1) << "the workspace keeps its annotation layer";
    EXPECT_TRUE(errors.isEmpty());
}

// As a new user would: capture, zoom in, draw a box and a note, turn the picture, save it as
// PNG and JPEG; the files hold the annotations, the workspace keeps them as a layer.
TEST_F(MainScreenTest, CaptureAnnotateRotateAndSaveAsANewUserWould) {
    // Starts from a fresh capture. ZoomIn before drawing checks that drawing still lands on
    // picture coordinates when zoomed.
    screen->capturePrimaryScreen();
    click(PanelAction::ZoomIn);
    drawWith(PanelAction::Box, QPoint(2, 2), QPoint(20, 12));
    drawWith(PanelAction::Note, QPoint(30, 20), QPoint(62, 46));
    // Keys sent to the viewport are expected to go to the note just drawn.
    QTest::keyClicks(view().viewport(), QStringLiteral("WWW"));
    auto* note = dynamic_cast<TextAnnotation*>(view().annotation(1));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("WWW")) << "typed into the new note";
    click(PanelAction::RotateLeft);
    const QImage expected = view().pictureWithAnnotations();
    ASSERT_EQ(expected.size(), QSize(ScreenHeight, ScreenWidth));
    answers << folder.filePath(QStringLiteral("Capture1.png"))
            << folder.filePath(QStringLiteral("Capture2.jpg"));

    // Each save consumes one queued answer. The PNG must match the burnt picture exactly, while
    // the lossy JPEG is compared only by size.
    click(PanelAction::Save);
    click(PanelAction::Save);

    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
    const QImage png(folder.filePath(QStringLiteral("Capture1.png")));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected);
    const QImage jpeg(folder.filePath(QStringLiteral("Capture2.jpg")));
    EXPECT_EQ(jpeg.size(), expected.size());
    // The note lies in the lower right of the picture before the turn: after a turn to the
    // left it is in the upper right, yellow around its letters.
    const QColor noteColour = png.pixelColor(44, 5);
    EXPECT_EQ(noteColour, QColor(Qt::yellow));
    EXPECT_EQ(view().annotationCount(), 2);
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture3.jpg"));
}

// No answer is queued, so the save dialog is cancelled. One name was offered, and name, title and
// error list stay unchanged.
TEST_F(MainScreenTest, CancellingTheSaveDialogChangesNothing) {
    click(PanelAction::Save);
    EXPECT_EQ(offeredNames.size(), 1);
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture1.png"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Vorlinde"));
    EXPECT_TRUE(errors.isEmpty());
}

class MainScreenLosslessSaveTest : public WorkspaceFixture,
                                   public testing::WithParamInterface<const char*> {};

// The save is skipped when Qt has no writer for the extension. The reader reports "tiff" for a
// .tif file, and the saved file must equal the burnt picture.
TEST_P(MainScreenLosslessSaveTest, WritesTheBurntPictureInTheFormatOfTheExtension) {
    const QString extension = QString::fromLatin1(GetParam());
    if (!QImageWriter::supportedImageFormats().contains(extension.toLatin1())) {
        GTEST_SKIP() << "no Qt plug-in for " << GetParam();
    }
    drawWith(PanelAction::FilledBox, QPoint(3, 4), QPoint(12, 9));
    const QString name = folder.filePath(QStringLiteral("shot007.") + extension);
    answers << name;

    click(PanelAction::Save);

    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
    QImageReader reader(name);
    EXPECT_EQ(reader.format(),
              extension == QStringLiteral("tif") ? QByteArray("tiff") : extension.toLatin1());
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, view().pictureWithAnnotations());
    // The next name comes from the number in the saved name: shot007 is read as 7, plus 1 gives 8,
    // and the leading zeros are not kept.
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("shot8.") + extension);
}

INSTANTIATE_TEST_SUITE_P(Formats, MainScreenLosslessSaveTest,
                         testing::Values("png", "bmp", "ppm", "tif", "tiff"));

// Unknown, unsupported and missing extensions each produce one error, with the first naming png.
// No file is written, and name and title stay as they were.
TEST_F(MainScreenTest, RefusesAnExtensionItCannotWriteAndKeepsTheName) {
    for (const char* name : {"picture.xyz", "picture.gif", "picture"}) {
        answers << folder.filePath(QString::fromLatin1(name));
        click(PanelAction::Save);
    }
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("png"))) << errors[0].toStdString();
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture1.png"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Vorlinde"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The write fails because the subfolder does not exist. The error names the path, yet the chosen
// name still becomes the current one.
TEST_F(MainScreenTest, AFailedWriteIsReportedAndKeepsTheChosenName) {
    const QString name = folder.filePath(QStringLiteral("missing/Capture1.png"));
    answers << name;
    click(PanelAction::Save);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(name)) << errors[0].toStdString();
    EXPECT_EQ(screen->currentFileName(), name);
}

// The file is written first. Only computing the next number fails on 99999999999, and that failure
// is reported as the only error, keeping the chosen name.
TEST_F(MainScreenTest, ANumberTooLargeForTheNextNameIsReportedAfterTheWrite) {
    const QString name = folder.filePath(QStringLiteral("scan99999999999.png"));
    answers << name;
    click(PanelAction::Save);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(errors, QStringList{QStringLiteral("'99999999999' is not a valid integer value")});
    EXPECT_EQ(screen->currentFileName(), name);
}

// The adjust tool is run through its hook. The test expects the brightness slider at 100 when
// shown, although 30 was left on it, and the tool placed at x = 1.
TEST_F(MainScreenTest, AdjustingThereAndBackRestoresThePictureExactly) {
    const QImage original = view().picture();
    AdjustImageDialog& tool = screen->adjustImageDialog();
    tool.brightnessSlider->setValue(30);  // left over from an earlier use
    QImage brighter;
    QPoint toolPosition;
    screen->dialogs().showAdjustTool = [&](AdjustImageDialog& shown) {
        toolPosition = shown.pos();
        EXPECT_EQ(shown.brightnessSlider->value(), 100);
        shown.brightnessSlider->setValue(150);
        // The real timer ticks while the tool is open.
        QTest::qWait(450);
        // The preview is read after the timer has applied the change. Its red at (10,10) is 10 +
        // 128, matching a brightness of 150 - 100 = 50: 255 * 50 / 100 = 127.5 rounds to the even
        // 128.
        brighter = view().picture();
        shown.brightnessSlider->setValue(100);
        QTest::qWait(450);
    };

    click(PanelAction::AdjustImage);

    EXPECT_NE(brighter, original);
    EXPECT_EQ(qRed(brighter.pixel(10, 10)), std::min(255, 10 + 128));
    // Going back to 100 must give the original exactly. Channels clamped at 255 by the brighter
    // step could not be restored from the brighter picture, so the result matches only if the
    // preview is made from the picture as it was when the tool opened.
    EXPECT_EQ(view().picture(), original);
    EXPECT_EQ(toolPosition.x(), 1);

    // Closed: the bars no longer change the picture.
    tool.contrastSlider->setValue(180);
    // Once the tool has closed, neither moving a slider nor forcing a refresh may touch the
    // picture.
    screen->refreshAdjustPreview();
    QTest::qWait(250);
    EXPECT_EQ(view().picture(), original);
}

// Here the refresh is forced inside the hook without waiting. A saturation of 0 must leave red,
// green and blue equal at (40,10) after the tool closes.
TEST_F(MainScreenTest, TheLastAdjustmentStaysAfterTheToolCloses) {
    screen->dialogs().showAdjustTool = [&](AdjustImageDialog& shown) {
        shown.saturationSlider->setValue(0);
        screen->refreshAdjustPreview();
    };
    click(PanelAction::AdjustImage);
    const QRgb grey = view().picture().pixel(40, 10);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
}

// A full-screen capture replaces the picture with the mirrored one and drops every annotation, but
// keeps Capture1.png as the file name.
TEST_F(MainScreenTest, SnapShotReplacesPictureAndAnnotationsButKeepsTheName) {
    drawWith(PanelAction::Box, QPoint(3, 4), QPoint(12, 9));
    QImage next = patternPicture(ScreenWidth, ScreenHeight).mirrored(true, false);
    capture.setScreen(next);

    screen->capturePrimaryScreen();

    EXPECT_EQ(view().picture(), next);
    EXPECT_EQ(view().annotationCount(), 0);
    EXPECT_EQ(screen->currentFileName(), QStringLiteral("Capture1.png"));
}

// The misfire: a selection and tool left from the last capture made "Read" decode the old
// picture's pixels and the new drag select nothing.
TEST_F(MainScreenTest, EveryCaptureStartsCleanWhateverTheLastOneLeft) {
    // Leaves behind a selection, an annotation, object-selection mode, 800 zoom and both
    // scrollbars at their maximum. The capture must reset each of these.
    view().setSelection(QRect(1, 1, 5, 5));
    drawWith(PanelAction::Box, QPoint(3, 4), QPoint(12, 9));
    click(PanelAction::SelectAnnotations);
    view().setZoom(800);
    view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());

    screen->capturePrimaryScreen();

    EXPECT_FALSE(view().hasSelection());
    EXPECT_EQ(buttonsDown(), Actions{PanelAction::Select});
    EXPECT_EQ(view().mouseMode(), ImageView::MouseMode::RectangleSelection);
    EXPECT_EQ(view().vectorMode(), ImageView::VectorMode::None);
    EXPECT_EQ(view().zoom(), 100);
    EXPECT_EQ(view().horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view().verticalScrollBar()->value(), 0);
    // The first drag on the new capture selects (to the pixel's rounding of the mapping).
    drag(QPointF(2.5, 2.5), QPointF(8.5, 9.5));
    ASSERT_TRUE(view().hasSelection());
    EXPECT_TRUE(view().selection().contains(QRect(QPoint(3, 3), QPoint(8, 9))));
}

TEST_F(MainScreenTest, SnapShotOfARectangleCutsItOutAndBlacksWhatLiesOutside) {
    // The 8 x 10 request at (60,40) overlaps the 64 x 48 screen in columns 60..63 and rows 40..47.
    // Pixel (3,7) is the screen's (63,47), while (4,7) at column 64 and (0,8) at row 48 fall
    // outside and are black.
    screen->captureRectangle(60, 40, 8, 10);
    const QImage& picture = view().picture();
    ASSERT_EQ(picture.size(), QSize(8, 10));
    EXPECT_EQ(picture.pixel(0, 0), patternPicture(ScreenWidth, ScreenHeight).pixel(60, 40));
    EXPECT_EQ(picture.pixel(3, 7), patternPicture(ScreenWidth, ScreenHeight).pixel(63, 47));
    EXPECT_EQ(picture.pixel(4, 7), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 8), qRgb(0, 0, 0));
}

// A zero width or height is refused before the capture source is asked, as the unchanged
// captureCount shows.
TEST_F(MainScreenTest, SnapShotWithoutSizeDoesNothingAndWithoutScreenKeepsThePicture) {
    const int captures = capture.captureCount();
    EXPECT_FALSE(screen->captureRectangle(0, 0, 0, 48));
    EXPECT_FALSE(screen->captureRectangle(0, 0, 64, 0));
    EXPECT_EQ(capture.captureCount(), captures);
    EXPECT_EQ(view().picture(), patternPicture(ScreenWidth, ScreenHeight));

    // A refused capture neither blanks nor resizes the picture the user had.
    capture.setScreen(QImage());
    // The fake now returns a null image, so both capture calls report failure and the pattern
    // picture stays.
    EXPECT_FALSE(screen->captureRectangle(0, 0, 10, 5));
    EXPECT_FALSE(screen->capturePrimaryScreen());
    EXPECT_EQ(view().picture(), patternPicture(ScreenWidth, ScreenHeight));
}

// Each key press hides the screen, so it is shown again before the next target is tried.
TEST_F(MainScreenTest, EscOnThePanelOrThePictureHidesTheMainScreen) {
    for (QWidget* target : {static_cast<QWidget*>(screen->optionsButton()),
                            static_cast<QWidget*>(screen->minimiseButton()),
                            static_cast<QWidget*>(view().viewport())}) {
        screen->show();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible()) << target->objectName().toStdString();
    }
}

// Options, Read and closing must each emit their own signal exactly once.
TEST_F(MainScreenTest, OptionsReadAndCloseReachTheirListeners) {
    int options = 0;
    int reads = 0;
    int closes = 0;
    QObject::connect(screen.get(), &MainScreen::settingsRequested, [&] { ++options; });
    QObject::connect(screen.get(), &MainScreen::readRequested, [&] { ++reads; });
    QObject::connect(screen.get(), &MainScreen::closed, [&] { ++closes; });
    screen->optionsButton()->click();
    click(PanelAction::Read);
    screen->close();
    EXPECT_EQ(std::vector<int>({options, reads, closes}), std::vector<int>({1, 1, 1}));
}

}  // namespace
}  // namespace vorlinde
