#include <gtest/gtest.h>

#include <QApplication>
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
