#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "UserFlowFixture.h"
#include "UserFlowSession.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/TextAnnotation.h"

namespace vorlinde {
namespace {

// Where a pixel of a picture of the given width lands when the picture turns a quarter to
// the left (counter-clockwise).
QPoint turnedLeft(QPoint pixel, int width) {
    return {pixel.y(), width - 1 - pixel.x()};
}

// The average difference of red, green and blue between two pictures over the rectangle.
double averageDifference(const QImage& a, const QImage& b, const QRect& where) {
    double sum = 0;
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * where.width() * where.height());
}

class WorkspaceFlowTest : public UserFlowFixture {
  protected:
    static QWidget* fileNameField() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                 : nullptr;
    }

    // The picture's rectangle in sight in the workspace, in picture coordinates.
    static QRect inSight() {
        return onGui<QRect>([] {
            const ImageView* view = mainScreen().imageView();
            return view->mapToScene(view->viewport()->rect()).boundingRect().toAlignedRect();
        });
    }

    // Picks the tool on the panel and drags it across the picture's rectangle. Under a heavy
    // load a click now and then does not register; the user sees the button up and clicks
    // again.
    void drawWith(PanelAction button, const QRect& rect) {
        const auto tool = [button]() -> QWidget* { return mainScreen().panelButton(button); };
        const auto picked = [button] {
            return onGui<bool>([button] { return mainScreen().panelButton(button)->isChecked(); });
        };
        for (int attempt = 0; attempt < 2 && !picked(); ++attempt) {
            clickOn(tool);
            waitUntil(picked, 1000);
        }
        ASSERT_TRUE(picked()) << "the tool " << static_cast<int>(button) << " is not picked";
        const auto onScreen = [](QPoint pixel) {
            return onGui<QPoint>([pixel] {
                const ImageView* view = mainScreen().imageView();
                return view->viewport()->mapToGlobal(view->mapFromScene(QPointF(pixel)));
            });
        };
        hands->drag(onScreen(rect.topLeft()), onScreen(rect.bottomRight()));
    }

    // "Save", and in the save dialog the name typed over the offered one, then Enter. The
    // name the dialog offered.
    QString saveAs(const QString& typedName) {
        clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::Save); });
        EXPECT_TRUE(waitForWindow(fileNameField)) << "the save dialog did not open";
        const QString offered = onGui<QString>([] {
            const auto* field = qobject_cast<QLineEdit*>(fileNameField());
            return field != nullptr ? field->text() : QString();
        });
        clickOn(fileNameField);
        hands->pressCombination({"Control_L", "a"});
        hands->typeText(typedName);
        hands->pressCombination({"Return"});
        EXPECT_TRUE(waitUntil([] {
            return onGui<bool>([] { return fileNameField() == nullptr; });
        })) << "the save dialog did not close";
        return offered;
    }
};

// Alt+F4, the window manager's close of the window in front: the workspace goes back to the
// tray, and the program goes on with its hotkey (it used to end, hotkey and tray included).
TEST_F(WorkspaceFlowTest, AltF4ReturnsTheWorkspaceToTheTray) {
    captureWithHotkey();
    hands->pressCombination({"Alt_L", "F4"});
    ASSERT_TRUE(waitUntil([] { return !onGui<bool>([] { return mainScreen().isVisible(); }); }))
        << "Alt+F4 did not close the workspace";
    EXPECT_TRUE(eyes->windowWithTitle(QStringLiteral("Vorlinde")).isEmpty());
    captureWithHotkey();
}

// As a new user would: capture, zoom in, draw a box and a note, turn the picture, save it as
// PNG and as JPEG through the save dialog, print it to a PDF file through the print preview.
// The files hold the annotations; the workspace keeps them as a layer.
TEST_F(WorkspaceFlowTest, CaptureZoomAnnotateRotateSaveAndPrint) {
    const QString home = userFlowSession().home;
    captureWithHotkey();
    clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::ZoomIn); });
    EXPECT_EQ(onGui<double>([] { return mainScreen().imageView()->zoom(); }), 200.0);

    const QRect sight = inSight();
    const QRect box(sight.topLeft() + QPoint(40, 40), QSize(100, 60));
    const QRect note(sight.topLeft() + QPoint(180, 40), QSize(120, 60));
    drawWith(PanelAction::Box, box);
    drawWith(PanelAction::Note, note);
    hands->typeText(QStringLiteral("WWW"));
    ASSERT_TRUE(waitUntil([] {
        return onGui<QString>([] {
                   const ImageView* view = mainScreen().imageView();
                   const auto* text = view->annotationCount() == 2
                                          ? dynamic_cast<TextAnnotation*>(view->annotation(1))
                                          : nullptr;
                   return text != nullptr ? text->text() : QString();
               }) == QStringLiteral("WWW");
    })) << "the box and the note with its text are not in the workspace: "
        << onGui<int>([] { return mainScreen().imageView()->annotationCount(); }) << " annotations";

    clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::RotateLeft); });
    const QImage workspace =
        onGui<QImage>([] { return mainScreen().imageView()->pictureWithAnnotations(); });
    ASSERT_EQ(workspace.size(), captured.size().transposed());

    EXPECT_EQ(saveAs(QStringLiteral("Capture1.png")), QStringLiteral("Capture1.png"));
    EXPECT_EQ(saveAs(QStringLiteral("Capture2.jpg")), QStringLiteral("Capture2.png"));
    // A name without extension takes the type chosen in the dialog (it used to fail).
    EXPECT_EQ(saveAs(QStringLiteral("noext")), QStringLiteral("Capture3.jpg"));
    EXPECT_FALSE(QImage(home + QStringLiteral("/Pictures/noext.jpg")).isNull());

    const QImage png(home + QStringLiteral("/Pictures/Capture1.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
              workspace.convertToFormat(QImage::Format_RGB32));
    // The box's red frame (its inside shows the capture), the note's yellow, turned left.
    const int width = captured.width();
    const QPoint frame = turnedLeft(QPoint(box.center().x(), box.top()), width);
    const QPoint inside = turnedLeft(box.center(), width);
    const QPoint noteCorner = turnedLeft(note.bottomRight() - QPoint(6, 6), width);
    EXPECT_EQ(png.pixelColor(frame), QColor(Qt::red));
    EXPECT_EQ(png.pixel(inside) & 0xFFFFFFU, captured.pixel(box.center()) & 0xFFFFFFU);
    EXPECT_EQ(png.pixelColor(noteCorner), QColor(Qt::yellow));

    const QImage jpeg(home + QStringLiteral("/Pictures/Capture2.jpg"));
    ASSERT_EQ(jpeg.size(), workspace.size());
    const QRect annotated =
        QRect(turnedLeft(box.topLeft(), width), turnedLeft(note.bottomRight(), width))
            .normalized()
            .adjusted(-4, -4, 4, 4);
    EXPECT_LT(averageDifference(jpeg, png, annotated), 12.0) << "JPEG's losses only";
    const QColor noteInJpeg = jpeg.pixelColor(noteCorner);
    EXPECT_TRUE(noteInJpeg.red() > 200 && noteInJpeg.green() > 200 && noteInJpeg.blue() < 60);

    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed here: printing would not go to a file";
    }
    // In the preview, "Print" opens the print dialog, where a PDF file is the printer.
    clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::Print); });
    const auto printButton = []() -> QWidget* {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* bar = preview != nullptr ? preview->findChild<QToolBar*>() : nullptr;
        if (bar == nullptr) {
            return nullptr;
        }
        for (QAction* action : bar->actions()) {
            if (action->text() == QStringLiteral("Print")) {
                return bar->widgetForAction(action);
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(waitForWindow(printButton)) << "the print preview did not open";
    clickOn(printButton);
    const auto printFile = []() -> QWidget* {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("filename"))
                                 : nullptr;
    };
    ASSERT_TRUE(waitForWindow(printFile)) << "the print dialog did not open";
    // Named as the next save would be: after the last saved name, counted on.
    const QString pdf = home + QStringLiteral("/Documents/noext1.pdf");
    EXPECT_EQ(onGui<QString>([&printFile] {
                  return qobject_cast<QLineEdit*>(printFile())->text();
              }).toStdString(),
              pdf.toStdString());
    hands->pressCombination({"Return"});
    ASSERT_TRUE(waitUntil([] {
        return onGui<bool>([] { return QApplication::activeModalWidget() == nullptr; });
    })) << "the print preview did not close after printing";
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
    EXPECT_GT(printed.size(), 1000);
    EXPECT_EQ(onGui<QImage>([] { return mainScreen().imageView()->pictureWithAnnotations(); }),
              workspace)
        << "printing leaves the workspace as it was";
}

}  // namespace
}  // namespace vorlinde
