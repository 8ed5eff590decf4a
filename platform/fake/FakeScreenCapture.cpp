/*
 * Captures are cut out of the set picture, whose size is the screen size.
 */
#include "platform/fake/FakeScreenCapture.h"

#include <utility>

namespace vorlinde {

FakeScreenCapture::FakeScreenCapture(QImage screen) : screen_(std::move(screen)) {}

void FakeScreenCapture::setScreen(QImage screen) {
    screen_ = std::move(screen);
}

QSize FakeScreenCapture::primaryScreenSize() const {
    return screen_.size();
}

QImage FakeScreenCapture::capture(int x, int y, int width, int height) {
    // Counted before the check, so captures without a screen count too.
    ++captureCount_;
    if (screen_.isNull()) {
        return {};
    }
    return cutOut(screen_, x, y, width, height);
}

}  // namespace vorlinde
