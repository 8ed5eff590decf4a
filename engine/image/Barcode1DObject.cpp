/*
 * Builds a barcode candidate whose corner1 is its first bar's nearest pixel.
 */
#include "image/Barcode1DObject.h"

#include <utility>

namespace vorlinde {

// bars is declared before corner1, so corner1 reads the already moved-in list.
Barcode1DObject::Barcode1DObject(BarList barList)
    : bars(std::move(barList)), corner1(bars.empty() ? Point() : bars.front()->getNearest()) {}

}  // namespace vorlinde
