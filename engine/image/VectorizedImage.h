#pragma once

#include <memory>
#include <vector>

#include "image/ImageObject.h"
#include "image/Line.h"

namespace vorlinde {

// The connected black regions of a picture, each fitted with its line and axis, in the
// order the raster scan found their first pixels, and a copy of each region's fitted line.
// The finder takes the objects over; the lines stay here.
class VectorizedImage {
  public:
    using ObjectList = std::vector<std::unique_ptr<ImageObject>>;

    // Room for `count` objects and lines.
    void reserve(std::size_t count) {
        lines.reserve(count);
        objects.reserve(count);
    }
    // Appends a fitted object and a copy of its line.
    void addObject(std::unique_ptr<ImageObject> object);
    void addLine(const Line& line) { lines.push_back(line); }

    ObjectList& getObjects() { return objects; }
    const ObjectList& getObjects() const { return objects; }
    const std::vector<Line>& getLines() const { return lines; }

    // Kept for tools that want to look at the regions; reading never needs it, and it
    // writes nothing.
    void exportToPNG() const {}

  private:
    std::vector<Line> lines;
    ObjectList objects;
};

}  // namespace vorlinde
