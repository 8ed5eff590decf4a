#pragma once

#include <QImage>

#include "platform/ScreenCapture.h"

namespace vorlinde {

// A screen made of a given picture, for tests. Without a picture there is no screen.
class FakeScreenCapture : public ScreenCapture {
  public:
    FakeScreenCapture() = default;
    explicit FakeScreenCapture(QImage screen);

    void setScreen(QImage screen);
    int captureCount() const { return captureCount_; }

    QSize primaryScreenSize() const override;
    QImage capture(int x, int y, int width, int height) override;

  private:
    QImage screen_;
    int captureCount_ = 0;
};

}  // namespace vorlinde
