#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include "RootPicture.h"
#include "XSession.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "platform/x11/QtScreenCapture.h"

namespace vorlinde {
namespace {

constexpr QSize ScreenSize(640, 480);

class CaptureTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        screen = std::make_unique<MainScreen>(capture);
    }

    // The workspace after a capture, shown and laid out.
    void showTheCapture() {
        screen->capturePrimaryScreen();
        screen->showMaximisedInFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        QApplication::processEvents();
    }

    // The part of the screen, in device pixels, where the view shows the picture.
    QRect pictureOnTheScreen() const {
        const ImageView& view = *screen->imageView();
        const double ratio = view.devicePixelRatioF();
        const QPoint origin = view.viewport()->mapToGlobal(QPoint(0, 0));
        const QRectF logical(QPointF(origin), QSizeF(view.viewport()->size()));
        const QRect device = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toRect();
        return device.intersected(QRect(QPoint(0, 0), ScreenSize));
    }

    QtScreenCapture capture;
    std::unique_ptr<MainScreen> screen;
    const QImage shown = RootPicture::pattern(ScreenSize);
};

TEST_F(CaptureTest, ThePrimaryScreenIsMeasuredInDevicePixels) {
    EXPECT_EQ(capture.primaryScreenSize(), ScreenSize);
}

TEST_F(CaptureTest, CapturesTheScreenPixelForPixel) {
    screen->capturePrimaryScreen();
    const QImage& picture = screen->imageView()->picture();
    ASSERT_EQ(picture.size(), ScreenSize);
    EXPECT_EQ(picture, shown);
}

TEST_F(CaptureTest, CapturesARectangleAndBlacksWhatLiesBeyondTheScreen) {
    screen->captureRectangle(600, 20, 50, 30);
    const QImage& picture = screen->imageView()->picture();
    ASSERT_EQ(picture.size(), QSize(50, 30));
    EXPECT_EQ(picture.copy(0, 0, 40, 30), shown.copy(600, 20, 40, 30));
    EXPECT_EQ(picture.pixel(45, 10), qRgb(0, 0, 0));
}

TEST_F(CaptureTest, AHiddenMainScreenIsNotInTheNextCapture) {
    // The hotkey's sequence without its pause: hide, capture, show maximised.
    screen->capturePrimaryScreen();
    screen->showMaximisedInFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    screen->hide();
    QApplication::sync();

    screen->capturePrimaryScreen();
    screen->showMaximisedInFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));

    EXPECT_EQ(screen->imageView()->picture(), shown);
}

// At a scale factor of 2 the workspace opened magnified twice and blurred. Read back from
// the X server, what the view shows is the capture itself, one pixel to one device pixel.
TEST_F(CaptureTest, TheWorkspaceShowsTheCaptureOnePixelToOneScreenPixel) {
    ASSERT_NO_FATAL_FAILURE(showTheCapture());
    const ImageView& view = *screen->imageView();
    const QPointF firstShown = view.mapToScene(QPoint(0, 0));
    const QPoint first = firstShown.toPoint();
    ASSERT_EQ(QPointF(first), firstShown) << "the view starts between two picture pixels";
    const QRect onScreen = pictureOnTheScreen();
    ASSERT_GT(onScreen.width(), 100);
    ASSERT_GT(onScreen.height(), 100);

    const QImage expected = shown.copy(QRect(first, onScreen.size()));
    QImage showing;
    // The server shows the window's pixels once the application has painted and flushed.
    for (int attempt = 0; attempt < 50 && showing != expected; ++attempt) {
        QTest::qWait(100);
        showing = capture.capture(0, 0, ScreenSize.width(), ScreenSize.height())
                      .copy(onScreen)
                      .convertToFormat(QImage::Format_RGB32);
    }
    EXPECT_TRUE(showing == expected)
        << "scale factor " << view.devicePixelRatioF() << ", shown from " << first.x() << ","
        << first.y() << " at " << onScreen.x() << "," << onScreen.y();
}

// A drag over the view selects the capture pixels under the pointer, whatever the scale
// factor, and a read takes exactly those pixels.
TEST_F(CaptureTest, ASelectionTakesTheCapturePixelsUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(showTheCapture());
    ImageView& view = *screen->imageView();
    const double ratio = view.devicePixelRatioF();
    const QPoint first = view.mapToScene(QPoint(0, 0)).toPoint();
    const QPoint from(10, 12);
    const QPoint to(70, 45);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view.viewport(), to);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);

    const QRect expected(first + QPointF(QPointF(from) * ratio).toPoint(),
                         first + QPointF(QPointF(to) * ratio).toPoint());
    EXPECT_EQ(view.selection(), expected) << "scale factor " << ratio;
    EXPECT_EQ(view.copySelection(), shown.copy(expected).convertToFormat(QImage::Format_RGB888));
}

}  // namespace
}  // namespace vorlinde

// The test brings its own X server with a known picture on its screen.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const vorlinde::XSession session(vorlinde::XSession::Options{
        vorlinde::ScreenSize.width(), vorlinde::ScreenSize.height(), false, false});
    if (!session.ready()) {
        fprintf(stderr, "%s\n", session.error().c_str());
        return 1;
    }
    const QString display = QString::fromStdString(session.displayName());
    if (!vorlinde::RootPicture::show(display,
                                     vorlinde::RootPicture::pattern(vorlinde::ScreenSize))) {
        fprintf(stderr, "cannot draw on %s\n", qPrintable(display));
        return 1;
    }
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
