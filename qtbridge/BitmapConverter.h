#pragma once

#include <QImage>
#include <memory>

#include "image/Bitmap.h"

namespace vorlinde {

// Turns a picture loaded by Qt into the engine's 24-bit bitmap (blue, green, red; row 0 at
// the top). Transparent pixels are shown over white, as a viewer would show them: their
// colour channels are often black, which would otherwise read as bars.
class BitmapConverter {
  public:
    // Takes the picture so that its memory is released as soon as it has been copied.
    static std::unique_ptr<Bitmap> toBitmap(QImage image);

  private:
    static std::unique_ptr<Bitmap> blendedOverWhite(QImage image);
};

}  // namespace vorlinde
