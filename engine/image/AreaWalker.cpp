/*
 * Walks the 8-connected area of BLACK pixels around a seed breadth-first, giving one pixel per
 * nextPixel call along with whether it is an edge pixel. Each neighbour is marked visited in the
 * image when first looked at, BLACK or not, so no pixel is queued twice; without resetMarks,
 * pixels marked by an earlier walk stay out. With the image's bit planes, inner pixels mark and
 * test three neighbours of a row in one word, and border pixels go bit by bit. countArea is a
 * separate flood over a polygon.
 */
#include "image/AreaWalker.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// Takes the oldest pixel. An emptied queue restarts at slot 0. Once 4096 or more slots are spent
// and they make up at least half the used range, the waiting pixels move to the front instead of
// the array growing: head 5000 and tail 9000 leave 4000 pixels at slots 0..3999.
inline AreaWalker::Pixel AreaWalker::pop() {
    const Pixel pixel = queue[head++];
    if (head == tail) {
        head = 0;
        tail = 0;
    } else if (head >= 4096 && head * 2 >= tail) {
        std::copy(queue.get() + head, queue.get() + tail, queue.get());
        tail -= head;
        head = 0;
    }
    return pixel;
}

// Capacity becomes the largest of double the old one, the waiting pixels plus `count`, and 64,
// with the waiting pixels moved to the front: capacity 64, head 10, tail 64 and count 8 give 128
// slots and tail 54.
void AreaWalker::growQueue(std::size_t count) {
    constexpr std::size_t FIRST_CAPACITY = 64;
    const std::size_t waiting = tail - head;
    const std::size_t grown = std::max({capacity * 2, waiting + count, FIRST_CAPACITY});
    auto slots = std::make_unique_for_overwrite<Pixel[]>(grown);
    std::copy(queue.get() + head, queue.get() + tail, slots.get());
    queue = std::move(slots);
    capacity = grown;
    head = 0;
    tail = waiting;
}

// Returns true unless all four direct neighbours are BLACK; nextPixel's bounds check guarantees
// that the rows above and below exist and that x-1..x+1 share a word.
inline bool AreaWalker::visitInnerNeighbors(Pixel pixel, int shift) {
    // All eight neighbours exist and each row's three lie in one word, at bits shift to
    // shift + 2: a row is marked and tested at once. The pixel itself is not marked, and
    // the unmarked BLACK neighbours are queued in direction order without a branch.
    const std::uint64_t* black = image->blackBits.data();
    std::uint64_t* visited = image->visitBits.data();
    const std::size_t middle = image->wordIndex(pixel.x, pixel.y);
    const std::size_t above = middle - image->wordsPerRow;
    const std::size_t below = middle + image->wordsPerRow;
    // Marks the masked bits visited and returns, as bits 0..2 for x-1, x and x+1, those that were
    // BLACK and unmarked before.
    const auto take = [&](std::size_t word, std::uint64_t pattern) {
        const std::uint64_t mask = pattern << shift;
        const std::uint64_t before = visited[word];
        visited[word] = before | mask;
        return static_cast<unsigned>((black[word] & ~before & mask) >> shift);
    };
    const unsigned upper = take(above, 7);
    const unsigned level = take(middle, 5);
    const unsigned lower = take(below, 7);
    // offer writes a slot for every neighbour, skipped ones included, so all eight slots must be
    // free.
    reserveSlots(8);
    Pixel* slot = queue.get() + tail;
    std::size_t queued = 0;
    // A pixel as one word, x in the low half: the neighbours' words are the pixel's plus a
    // constant, and x and y are at least 1, so no step borrows from the other half.
    static_assert(sizeof(Pixel) == sizeof(std::uint64_t));
    const auto pack = [](int x, int y) {
        const Pixel packed{x, y};
        std::uint64_t word;
        std::memcpy(&word, &packed, sizeof word);
        return word;
    };
    const std::uint64_t here = pack(pixel.x, pixel.y);
    const std::uint64_t right = pack(1, 0);
    const std::uint64_t down = pack(0, 1);
    const auto offer = [&](std::uint64_t neighbour, unsigned found) {
        std::memcpy(slot + queued, &neighbour, sizeof neighbour);
        queued += found & 1;
    };
    // East is the middle row's bit 2; the eight offers follow the direction order of STEP_X and
    // STEP_Y.
    offer(here + right, level >> 2);
    offer(here + right + down, lower >> 2);
    offer(here + down, lower >> 1);
    offer(here - right + down, lower);
    offer(here - right, level);
    offer(here - right - down, upper);
    offer(here - down, upper >> 1);
    offer(here + right - down, upper >> 2);
    tail += queued;
    // The marks never touch the BLACK bits, so the direct neighbours read as before.
    const std::uint64_t row = black[middle] >> shift;
    // Bit shift + 1 of the rows above and below is x itself, and bits 0 and 2 of the middle row
    // are x-1 and x+1.
    return ((black[above] >> (shift + 1)) & (black[below] >> (shift + 1)) & row & (row >> 2) & 1) ==
           0;
}

bool AreaWalker::nextPixel(int& x, int& y) {
    bool edge = false;
    return nextPixel(x, y, edge);
}

bool AreaWalker::nextPixel(int& x, int& y, bool& edge) {
    if (head == tail) {
        return false;
    }
    const Pixel pixel = pop();
    x = pixel.x;
    y = pixel.y;
    if (image->blackBits.empty()) {
        edge = visitNeighbors(pixel);
        return true;
    }
    // Most pixels lie inside the picture and away from their word's ends.
    const int shift = (pixel.x & 63) - 1;
    // Keeping x & 63 in 1..62 holds x-1 and x+1 in x's word: x = 64 gives shift -1 and x = 63
    // gives 62, and both go bit by bit.
    if (pixel.y > 0 && pixel.y + 1 < image->getHeight() && pixel.x + 1 < image->getWidth() &&
        shift >= 0 && shift <= 61) {
        edge = visitInnerNeighbors(pixel, shift);
    } else {
        edge = visitNeighborsOfCells(pixel);
    }
    return true;
}

// Marks each unvisited neighbour before reading its colour, so a non-BLACK pixel next to several
// area pixels is read only once; BLACK ones are queued in direction order.
bool AreaWalker::visitNeighbors(Pixel pixel) {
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
    return image->isEdgePixel(pixel.x, pixel.y);
}

bool AreaWalker::visitNeighborsOfCells(Pixel pixel) {
    // The same walk on a binarised picture's bits.
    const int width = image->getWidth();
    const int height = image->getHeight();
    const std::uint64_t* black = image->blackBits.data();
    std::uint64_t* visited = image->visitBits.data();
    for (std::size_t direction = 0; direction < STEP_X.size(); ++direction) {
        const int nx = pixel.x + STEP_X[direction];
        const int ny = pixel.y + STEP_Y[direction];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
            continue;
        }
        const std::size_t word = image->wordIndex(nx, ny);
        const std::uint64_t bit = Image::bitOf(nx);
        if (visited[word] & bit) {
            continue;
        }
        visited[word] |= bit;
        if (black[word] & bit) {
            push(Pixel{nx, ny});
        }
    }
    return image->isEdgePixel(pixel.x, pixel.y);
}

// Returns nullopt once the queue is empty; integer coordinates pass through Point's rounding
// unchanged.
std::optional<Point> AreaWalker::nextPoint() {
    int x = 0;
    int y = 0;
    if (!nextPixel(x, y)) {
        return std::nullopt;
    }
    return Point(x, y);
}

// Counts pixels of `color` reached from `start` by 4-neighbour steps through pixels inside the
// polygon, whatever their colour. The start counts on its colour alone, and a start outside the
// image gives 0. Marks live in a local grid over the polygon's bounding rectangle clipped to the
// image, leaving the image's visited bits untouched.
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
    // Returns null outside the clipped rectangle, which ends the walk there; when the rectangle
    // misses the image, every pixel gives null.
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
    // Marks a pixel before the inside test, so a pixel outside the polygon is rejected once and
    // never retried.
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
        // pending is read as a queue through `next` and never shrinks; the walk ends when every
        // queued pixel has been expanded.
        if (next == pending.size()) {
            break;
        }
        current = pending[next++];
    }
    return count;
}

}  // namespace vorlinde
