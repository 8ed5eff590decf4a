#pragma once

#include <memory>

namespace vorlinde {

class Image;

// Enlarges a picture by a whole factor with bilinear interpolation of the grey levels.
//
// A symbol drawn at 1.2 to 2 pixels per module and blurred by non-integer scaling has bars
// and spaces that the global threshold merges; enlarged, each element spans several pixels
// again and the threshold separates them. The enlarged picture is grey (red = green = blue)
// and pixel centres line up: enlarged pixel X samples the source at (X + 0.5) / factor - 0.5.
class PictureEnlarger {
  public:
    // A new picture `factor` times as wide and as tall (factor 1 or more). An empty picture
    // gives an empty picture.
    static std::unique_ptr<Image> enlarge(const Image& image, int factor);

    // The source column (or row) whose pixel holds the centre of enlarged pixel
    // `enlarged`, within 0 .. sourceSize - 1.
    static int toSource(int enlarged, int factor, int sourceSize);
};

}  // namespace vorlinde
