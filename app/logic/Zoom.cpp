/*
 * Keeps the zoom percentage and computes the zoom at which a picture fits an area.
 */
#include "app/logic/Zoom.h"

#include <algorithm>

namespace vorlinde {

bool Zoom::set(double percent) {
    // The negated comparison also refuses NaN, since every comparison with NaN is false.
    if (!(percent > 0.0) || percent == percent_) {
        return false;
    }
    percent_ = percent;
    return true;
}

double Zoom::fitting(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) {
        return 0.0;
    }
    const double across = 100.0 * area.width() / picture.width();
    const double down = 100.0 * area.height() / picture.height();
    // The smaller ratio keeps both sides inside the area. For example, 1920x1080 into 960x720
    // gives 50 across and about 66.7 down, so 50.
    return std::min(across, down);
}

}  // namespace vorlinde
