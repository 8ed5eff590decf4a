#pragma once

#include <QSize>

namespace vorlinde {

// The zoom of the picture view, a percentage (100 shows one screen pixel per picture
// pixel). Values of 0 or below are refused; there is no other bound.
class Zoom {
  public:
    static constexpr double EFFECTIVE = 100.0;

    double percent() const { return percent_; }
    // False when the value was refused or is the current one.
    bool set(double percent);

    double zoomedIn() const { return percent_ * 2.0; }
    double zoomedOut() const { return percent_ / 2.0; }

    // The zoom at which a picture of the given size fits into the area; 0 (refused) when
    // either is empty.
    static double fitting(QSize picture, QSize area);

  private:
    double percent_ = EFFECTIVE;
};

}  // namespace vorlinde
