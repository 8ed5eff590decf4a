#pragma once

#include <algorithm>
#include <memory>

#include "image/Barcode1DObject.h"
#include "image/Image.h"
#include "image/VectorizedImage.h"
#include "image/Vectorizer.h"

namespace vorlinde::test {

// A binarised picture (BLACK on WHITE) with filled rectangles, for the stages after the
// threshold.
class BarPicture {
  public:
    BarPicture(int width, int height) : image(width, height) {}

    // BLACK pixels in columns left .. left + width - 1 and rows top .. top + height - 1,
    // as far as they lie inside the picture.
    BarPicture& fill(int left, int top, int width, int height) {
        for (int y = std::max(top, 0); y < std::min(top + height, image.getHeight()); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + width, image.getWidth()); ++x) {
                image.setPixel(x, y, BLACK);
            }
        }
        return *this;
    }
    // `count` upright bars of the given size, `pitch` columns apart.
    BarPicture& uprightBars(int count, int left, int top, int width, int height, int pitch) {
        for (int i = 0; i < count; ++i) {
            fill(left + i * pitch, top, width, height);
        }
        return *this;
    }

    Image& get() { return image; }
    VectorizedImage vectorize() { return Vectorizer().vectorize(image); }

  private:
    Image image;
};

// All objects of a vectorised picture as one candidate, in object order.
inline Barcode1DObject candidateOfAll(VectorizedImage& vectorized) {
    BarList bars = std::move(vectorized.getObjects());
    vectorized.getObjects().clear();
    return Barcode1DObject(std::move(bars));
}

}  // namespace vorlinde::test
