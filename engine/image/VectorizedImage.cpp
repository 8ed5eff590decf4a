/*
 * Appends each fitted object with its own copy of that object's line.
 */
#include "image/VectorizedImage.h"

#include <utility>

namespace vorlinde {

void VectorizedImage::addObject(std::unique_ptr<ImageObject> object) {
    // Copy the line first: once the object is moved away, `object` is null.
    lines.push_back(*object->getLine());
    objects.push_back(std::move(object));
}

}  // namespace vorlinde
