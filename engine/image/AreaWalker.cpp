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
    push(Pixel{roundToInt(seed.x), roundToInt(seed.y)});
}

AreaWalker::Pixel AreaWalker::pop() {
    const Pixel pixel = queue[head++];
    if (head == queue.size()) {
        queue.clear();
        head = 0;
    } else if (head >= 4096 && head * 2 >= queue.size()) {
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
    return pixel;
}

bool AreaWalker::nextPixel(int& x, int& y) {
    if (head == queue.size()) {
        return false;
    }
    const Pixel pixel = pop();
    if (!image->blackWhite.empty()) {
        visitNeighborsOfCells(pixel);
    } else {
        visitNeighbors(pixel);
    }
    x = pixel.x;
    y = pixel.y;
    return true;
}

void AreaWalker::visitNeighbors(Pixel pixel) {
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
            push(Pixel{nx, ny});
        }
    }
}

void AreaWalker::visitNeighborsOfCells(Pixel pixel) {
    // The same walk on a binarised picture's cells: colour and visit mark in one byte.
    const int width = image->getWidth();
    const int height = image->getHeight();
    std::uint8_t* cells = image->blackWhite.data();
    if (pixel.x > 0 && pixel.y > 0 && pixel.x + 1 < width && pixel.y + 1 < height) {
        // Away from the border every neighbour exists: no coordinate tests.
        const std::ptrdiff_t stride = width;
        const std::array<std::ptrdiff_t, 8> offsets{1,  stride + 1,  stride,  stride - 1,
                                                    -1, -stride - 1, -stride, -stride + 1};
        std::uint8_t* center = cells + image->index(pixel.x, pixel.y);
        for (std::size_t direction = 0; direction < offsets.size(); ++direction) {
            std::uint8_t& cell = center[offsets[direction]];
            if (cell & Image::VISITED_BIT) {
                continue;
            }
            cell |= Image::VISITED_BIT;
            if (cell & Image::BLACK_BIT) {
                push(Pixel{pixel.x + STEP_X[direction], pixel.y + STEP_Y[direction]});
            }
        }
        return;
    }
    for (std::size_t direction = 0; direction < STEP_X.size(); ++direction) {
        const int nx = pixel.x + STEP_X[direction];
        const int ny = pixel.y + STEP_Y[direction];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
            continue;
        }
        std::uint8_t& cell = cells[image->index(nx, ny)];
        if (cell & Image::VISITED_BIT) {
            continue;
        }
        cell |= Image::VISITED_BIT;
        if (cell & Image::BLACK_BIT) {
            push(Pixel{nx, ny});
        }
    }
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
    std::vector<Pixel> pending;
    std::size_t next = 0;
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
        if (next == pending.size()) {
            break;
        }
        current = pending[next++];
    }
    return count;
}

}  // namespace vorlinde
