// The geometry that meets degenerate input: lines whose end points coincide, parallel and
// collinear lines, and polygons with no, one, two or repeated vertices, including the
// bars reader's fill over such polygons on a small picture.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "image/BarsReader.h"
#include "image/Image.h"
#include "image/Line.h"
#include "image/Polygon.h"

namespace {

using vorlinde::FuzzInput;

// Small signed coordinates, so that coinciding and parallel lines are frequent, and now and
// then a far one.
double coordinate(FuzzInput& input) {
    const std::uint8_t byte = input.byte();
    if (byte == 255) {
        return 1e7;
    }
    if (byte == 254) {
        return -1e7;
    }
    return (static_cast<int>(byte) - 64) / 2.0;
}

void exerciseLines(FuzzInput& input) {
    const vorlinde::Line first(coordinate(input), coordinate(input), coordinate(input),
                               coordinate(input));
    const vorlinde::Line second(coordinate(input), coordinate(input), coordinate(input),
                                coordinate(input));
    const vorlinde::Point point(coordinate(input), coordinate(input));
    if (std::isnan(first.getAngle()) || std::isnan(first.getLength()) ||
        std::isnan(first.distanceToPoint(point))) {
        __builtin_trap();
    }
    if (const auto crossing = first.intersect(second)) {
        static_cast<void>(first.distanceToPoint(*crossing));
    }
    static_cast<void>(first.getMiddle());
    static_cast<void>(first.getPerpendicular(coordinate(input)));
    static_cast<void>(second.getPerpendicularAt(point, coordinate(input)));
}

vorlinde::Polygon polygonFrom(FuzzInput& input) {
    vorlinde::Polygon polygon;
    const int count = input.byte() % 8;
    for (int i = 0; i < count; ++i) {
        polygon.addPoint(input.byte() % 40 - 4, input.byte() % 40 - 4);
    }
    return polygon;
}

void exercisePolygon(FuzzInput& input) {
    const vorlinde::Polygon polygon = polygonFrom(input);
    const vorlinde::Polygon::Rect rect = polygon.calculateRect();
    for (int y = -2; y < 38; ++y) {
        for (int x = -2; x < 38; ++x) {
            const bool inside = polygon.containsPoint(x, y);
            if (inside && (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)) {
                __builtin_trap();
            }
        }
    }
    // A 32 x 32 picture painted from the next bytes, one bit per pixel.
    vorlinde::Image image(32, 32);
    for (int i = 0; i < 128; ++i) {
        const std::uint8_t bits = input.byte();
        for (int bit = 0; bit < 8; ++bit) {
            if ((bits >> bit) & 1) {
                const int pixel = i * 8 + bit;
                image.setPixel(pixel % 32, pixel / 32, vorlinde::BLACK);
            }
        }
    }
    vorlinde::BarsReader reader;
    const vorlinde::Point start(coordinate(input), coordinate(input));
    const std::uint32_t colour = input.byte() & 1 ? vorlinde::BLACK : vorlinde::WHITE;
    const std::int32_t area = reader.countArea(image, polygon, colour, start);
    if (area < 0 || area > 32 * 32) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    exerciseLines(input);
    exercisePolygon(input);
    return 0;
}
