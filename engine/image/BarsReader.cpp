#include "image/BarsReader.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "image/Line.h"

namespace vorlinde {
namespace {

constexpr double PERPENDICULAR_LENGTH = 500;

std::int32_t roundHalfEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

VectorDouble BarsReader::readBars(const Image& image, const Barcode1DObject& candidate) {
    const BarList& bars = candidate.getBars();
    VectorDouble widths;
    if (bars.empty()) {
        return widths;
    }
    widths.resize(2 * bars.size() - 1);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        widths[2 * i] = std::abs(bars[i]->getPixelCount() / bars[i]->getAxisLength());
    }
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
        widths[2 * i + 1] = spaceWidth(image, *bars[i], *bars[i + 1]);
    }
    return widths;
}

double BarsReader::spaceWidth(const Image& image, const ImageObject& left,
                              const ImageObject& right) {
    // The quadrilateral stands on the shorter bar's line and reaches across to the other
    // bar's line at right angles from both ends.
    const Line* shorter = left.getLine();
    const Line* longer = right.getLine();
    if (longer->getLength() < shorter->getLength()) {
        std::swap(shorter, longer);
    }
    const Point p1(shorter->x1(), shorter->y1());
    const Point p2(shorter->x2(), shorter->y2());
    const std::optional<Point> q1 =
        longer->intersect(shorter->getPerpendicularAt(p1, PERPENDICULAR_LENGTH));
    const std::optional<Point> q2 =
        longer->intersect(shorter->getPerpendicularAt(p2, PERPENDICULAR_LENGTH));
    if (!q1 || !q2) {
        return 0;  // parallel to the perpendicular: no quadrilateral to measure
    }
    Polygon quadrilateral;
    quadrilateral.addPoint(roundHalfEven(p1.x), roundHalfEven(p1.y));
    quadrilateral.addPoint(roundHalfEven(p2.x), roundHalfEven(p2.y));
    quadrilateral.addPoint(roundHalfEven(q2->x), roundHalfEven(q2->y));
    quadrilateral.addPoint(roundHalfEven(q1->x), roundHalfEven(q1->y));

    const Point middle = Line(shorter->x1(), shorter->y1(), q2->x, q2->y).getMiddle();
    const Point start(roundHalfEven(middle.x), roundHalfEven(middle.y));
    std::int32_t area = 0;
    if (quadrilateral.containsPoint(static_cast<std::int32_t>(start.x),
                                    static_cast<std::int32_t>(start.y))) {
        area = countArea(image, quadrilateral, WHITE, start);
    }
    return std::abs(area / shorter->getLength());
}

std::optional<std::int32_t> BarsReader::countByRows(const Image& image, const Polygon& polygon,
                                                    std::uint32_t colour, std::int32_t startX,
                                                    std::int32_t startY, const Polygon::Rect& box) {
    // The fill takes in the pixels inside the polygon that it can reach, never in column 0
    // or row 0. When those pixels make one span in each row, the rows one block without
    // gaps and each span overlapping the next, they are all reachable from a start among
    // them: then they are counted row by row, without the fill.
    if (startX < 1 || startY < 1 || !polygon.containsPoint(startX, startY)) {
        return std::nullopt;
    }
    std::int32_t count = 0;
    bool previousRowHasSpan = false;
    bool spansEnded = false;
    std::int32_t previousFirst = 0;
    std::int32_t previousLast = 0;
    thread_local std::vector<std::pair<int, int>> spans;
    for (std::int32_t y = std::max(box.top, 1); y <= box.bottom; ++y) {
        polygon.containedSpans(y, std::max(box.left, 1), box.right, spans);
        if (spans.size() > 1) {
            return std::nullopt;  // a second span in the row
        }
        if (spans.empty()) {
            spansEnded = spansEnded || previousRowHasSpan;
            previousRowHasSpan = false;
            continue;
        }
        const auto [first, last] = spans.front();
        if (spansEnded || (previousRowHasSpan && (first > previousLast || last < previousFirst))) {
            return std::nullopt;  // a gap between rows, or spans that do not touch
        }
        for (std::int32_t x = first; x <= last; ++x) {
            count += image.getPixel(x, y) == colour ? 1 : 0;
        }
        previousRowHasSpan = true;
        previousFirst = first;
        previousLast = last;
    }
    return count;
}

std::int32_t BarsReader::countArea(const Image& image, const Polygon& polygon, std::uint32_t colour,
                                   const Point& start) {
    const std::int32_t width = image.getWidth();
    const std::int32_t height = image.getHeight();
    const auto startX = static_cast<std::int32_t>(start.x);
    const auto startY = static_cast<std::int32_t>(start.y);
    if (startX < 0 || startX >= width || startY < 0 || startY >= height) {
        return 0;
    }
    // Only pixels inside the polygon are ever queued, and from a start inside the picture
    // the fill's steps never leave it, so marks for the polygon's bounding box within the
    // picture (and the start) are all the fill needs.
    const Polygon::Rect box = polygon.calculateRect();
    const std::int32_t left = std::min(std::max(box.left, 0), startX);
    const std::int32_t top = std::min(std::max(box.top, 0), startY);
    const std::int32_t right = std::max(std::min(box.right, width - 1), startX);
    const std::int32_t bottom = std::max(std::min(box.bottom, height - 1), startY);
    const std::int64_t boxWidth = static_cast<std::int64_t>(right) - left + 1;
    const std::int64_t boxHeight = static_cast<std::int64_t>(bottom) - top + 1;
    marks.assign(static_cast<std::size_t>(boxWidth * boxHeight), 0);
    auto markAt = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
        return marks[static_cast<std::size_t>((y - top) * boxWidth + (x - left))];
    };

    if (const std::optional<std::int32_t> count = countByRows(
            image, polygon, colour, startX, startY, Polygon::Rect{left, top, right, bottom})) {
        return *count;
    }

    queue.clear();
    std::int32_t count = image.getPixel(startX, startY) == colour ? 1 : 0;
    markAt(startX, startY) = 1;
    auto visit = [&](std::int32_t x, std::int32_t y) {
        if (x < left || x > right || y < top || y > bottom) {
            return;  // outside the polygon or the picture
        }
        std::uint8_t& mark = markAt(x, y);
        if (mark) {
            return;
        }
        mark = 1;
        if (polygon.containsPoint(x, y)) {
            count += image.getPixel(x, y) == colour ? 1 : 0;
            queue.emplace_back(x, y);
        }
    };
    std::size_t next = 0;
    std::int32_t x = startX;
    std::int32_t y = startY;
    while (true) {
        if (x > 1) {
            visit(x - 1, y);
        }
        if (x < width - 1) {
            visit(x + 1, y);
        }
        if (y > 1) {
            visit(x, y - 1);
        }
        if (y < height - 1) {
            visit(x, y + 1);
        }
        if (next == queue.size()) {
            break;
        }
        std::tie(x, y) = queue[next++];
    }
    return count;
}

}  // namespace vorlinde
