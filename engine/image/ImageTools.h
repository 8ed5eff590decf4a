#pragma once

#include <memory>

namespace vorlinde {

class Image;

// A new BLACK/WHITE image of the same size: a pixel is WHITE when its grey level is above
// the picture's isodata threshold and BLACK otherwise. The input is not changed.
std::unique_ptr<Image> binarize(const Image& image);

}  // namespace vorlinde
