// Speed of the capture workspace on a full-HD screen: one tick of the adjust-image preview
// (restore from the backup, apply brightness, contrast and saturation, repaint), and the
// hotkey's capture up to the shown main screen (without its 500 ms pause).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>
#include <QWindow>
#include <cstdio>
#include <random>

#include "XSession.h"
#include "app/AdjustImageDialog.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "platform/fake/FakeScreenCapture.h"
#include "platform/x11/QtScreenCapture.h"

namespace vorlinde {
namespace {

constexpr QSize FullHd(1920, 1080);

QImage noisePicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    std::mt19937 random(42);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            row[x] = 0xFF000000U | (random() & 0xFFFFFFU);
        }
    }
    return picture;
}

void waitUntilShown(MainScreen& screen) {
    while (screen.windowHandle() == nullptr || !screen.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    screen.repaint();
}

void BM_AdjustTick(benchmark::State& state) {
    FakeScreenCapture capture(noisePicture(FullHd));
    MainScreen screen(capture);
    screen.capturePrimaryScreen();
    screen.showMaximisedInFront();
    waitUntilShown(screen);
    screen.dialogs().showAdjustTool = [&](AdjustImageDialog& tool) {
        tool.brightnessSlider->setValue(120);
        tool.contrastSlider->setValue(130);
        tool.saturationSlider->setValue(140);
        for (auto _ : state) {
            screen.refreshAdjustPreview();
            screen.imageView()->viewport()->repaint();
        }
    };
    screen.adjustImage();
}
BENCHMARK(BM_AdjustTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CaptureToShownMainScreen(benchmark::State& state) {
    QtScreenCapture capture;
    MainScreen screen(capture);
    for (auto _ : state) {
        state.PauseTiming();
        screen.hide();
        QApplication::sync();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        screen.capturePrimaryScreen();
        screen.showMaximisedInFront();
        waitUntilShown(screen);
    }
}
BENCHMARK(BM_CaptureToShownMainScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace vorlinde

// The benchmark brings its own full-HD X server, so that the figures do not depend on the
// desktop it runs on.
int main(int argc, char** argv) {
    vorlinde::XSession session({vorlinde::FullHd.width(), vorlinde::FullHd.height(), false, false});
    if (!session.ready()) {
        std::fprintf(stderr, "the X session did not start: %s\n", session.error().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(session.displayName()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
