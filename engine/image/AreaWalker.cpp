#include "image/AreaWalker.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/BoxedDouble.h"
#include "image/Image.h"
#include "image/Polygon.h"

namespace vorlinde {

namespace {

// Directions 1..8 of Image::getNeighbor: east, south-east, south, south-west, west,
// north-west, north, north-east.
constexpr std::array<int, 8> STEP_X{1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> STEP_Y{0, 1, 1, 1, 0, -1, -1, -1};

}  // namespace

AreaWalker::AreaWalker(Image& walkedImage, const Point& seed, bool resetMarks)
    : start(seed), image(&walkedImage) {
    if (resetMarks) {
        image->resetVisited();
    }
    queue.push_back(Pixel{roundToInt(seed.x), roundToInt(seed.y)});
}

bool AreaWalker::nextPixel(int& x, int& y) {
    if (queue.empty()) {
        return false;
    }
    const Pixel pixel = queue.front();
    queue.pop_front();
    const int width = image->getWidth();
    const int height = image->getHeight();
    for (std::size_t direction = 0; direction < STEP_X.size(); ++direction) {
        const int nx = pixel.x + STEP_X[direction];
        const int ny = pixel.y + STEP_Y[direction];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || image->isVisited(nx, ny)) {
            continue;
        }
        image->setVisited(nx, ny);
        if (image->getPixel(nx, ny) == BLACK) {
            queue.push_back(Pixel{nx, ny});
        }
    }
    x = pixel.x;
    y = pixel.y;
    return true;
}

std::optional<Point> AreaWalker::nextPoint() {
    int x = 0;
    int y = 0;
    if (!nextPixel(x, y)) {
        return std::nullopt;
    }
    return Point(x, y);
}

int AreaWalker::countArea(const Image& image, const Polygon& polygon, std::uint32_t color,
                          const Point& start) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const int startX = roundToInt(start.x);
    const int startY = roundToInt(start.y);
    if (startX < 0 || startY < 0 || startX >= width || startY >= height) {
        return 0;
    }
    // Only pixels inside the polygon are ever queued, so marks outside its bounding
    // rectangle would never be read.
    const Polygon::Rect rect = polygon.calculateRect();
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, width - 1);
    const int bottom = std::min(rect.bottom, height - 1);
    const int boxWidth = std::max(right - left + 1, 0);
    const int boxHeight = std::max(bottom - top + 1, 0);
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(boxWidth) *
                                    static_cast<std::size_t>(boxHeight));
    auto markOf = [&](int x, int y) -> std::uint8_t* {
        if (x < left || x > right || y < top || y > bottom) {
            return nullptr;
        }
        return &marks[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(boxWidth) +
                      static_cast<std::size_t>(x - left)];
    };

    int count = image.getPixel(startX, startY) == color ? 1 : 0;
    if (std::uint8_t* mark = markOf(startX, startY)) {
        *mark = 1;
    }
    std::deque<Pixel> pending;
    auto consider = [&](int x, int y) {
        std::uint8_t* mark = markOf(x, y);
        if (!mark || *mark) {
            return;
        }
        *mark = 1;
        if (polygon.containsPoint(x, y)) {
            if (image.getPixel(x, y) == color) {
                ++count;
            }
            pending.push_back(Pixel{x, y});
        }
    };
    Pixel current{startX, startY};
    while (true) {
        const int x = current.x;
        const int y = current.y;
        if (x > 1) {
            consider(x - 1, y);
        }
        if (x < width - 1) {
            consider(x + 1, y);
        }
        if (y > 1) {
            consider(x, y - 1);
        }
        if (y < height - 1) {
            consider(x, y + 1);
        }
        if (pending.empty()) {
            break;
        }
        current = pending.front();
        pending.pop_front();
    }
    return count;
}

}  // namespace vorlinde
