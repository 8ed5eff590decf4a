#include "image/Image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/BoxedDouble.h"

namespace vorlinde {

namespace {

// Round(0.3333 R + 0.3333 G + 0.3333 B + 0.5) with halves to even equals the smallest integer
// not below 0.3333 (R + G + B) for every colour; integers keep it exact.
int grayOfSum(int sum) {
    return (3333 * sum + 9999) / 10000;
}

}  // namespace

Image::Image(std::unique_ptr<Bitmap> source) {
    loadBitmap(std::move(source));
}

Image::Image(int imageWidth, int imageHeight)
    : width(std::max(imageWidth, 0)), height(std::max(imageHeight, 0)) {
    blackWhite.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

Image::~Image() = default;

void Image::loadBitmap(std::unique_ptr<Bitmap> source) {
    // Our bitmaps are always 24 bits per pixel, so there is no format to convert; the
    // colours are read from the bitmap's rows on demand instead of being copied.
    bitmap = source ? std::shared_ptr<const Bitmap>(std::move(source))
                    : std::make_shared<const Bitmap>(0, 0);
    width = bitmap->getWidth();
    height = bitmap->getHeight();
    mapped = false;
    written.reset();
    blackWhite.clear();
    blackWhite.shrink_to_fit();
    releaseVisited();
}

std::unique_ptr<Image> Image::getCopy() const {
    if (!bitmap) {
        return std::make_unique<Image>(width, height);
    }
    // The bitmap is never written, so the copy can read the same one.
    auto copy = std::make_unique<Image>(0, 0);
    copy->bitmap = bitmap;
    copy->width = width;
    copy->height = height;
    return copy;
}

std::uint32_t Image::bitmapColor(int x, int y) const {
    const std::uint8_t* pixel = bitmap->scanLine(y) + static_cast<std::size_t>(x) * 3;
    if (mapped) {
        return (static_cast<std::uint32_t>(channelMap[pixel[2]]) << 16) |
               (static_cast<std::uint32_t>(channelMap[pixel[1]]) << 8) | channelMap[pixel[0]];
    }
    return (static_cast<std::uint32_t>(pixel[2]) << 16) |
           (static_cast<std::uint32_t>(pixel[1]) << 8) | pixel[0];
}

std::uint32_t Image::colorAt(int x, int y) const {
    return written ? written->getColor(x, y) : bitmapColor(x, y);
}

std::uint32_t Image::getPixel(double x, double y) const {
    return getPixel(roundToInt(x), roundToInt(y));
}

std::uint32_t Image::getPixel(const Point& point) const {
    return getPixel(point.x, point.y);
}

std::uint32_t Image::getPixel(const Point* point) const {
    return point ? getPixel(*point) : WHITE;
}

std::uint32_t Image::getPixel(const std::optional<Point>& point) const {
    return point ? getPixel(*point) : WHITE;
}

void Image::setPixel(int x, int y, std::uint32_t color) {
    color &= 0xFFFFFF;
    if (!blackWhite.empty() && (color == BLACK || color == WHITE)) {
        std::uint8_t& cell = blackWhite[index(x, y)];
        cell = static_cast<std::uint8_t>((cell & VISITED_BIT) | (color == BLACK ? BLACK_BIT : 0));
        return;
    }
    makeWritable();
    written->setColor(x, y, color);
}

void Image::mapChannels(const std::array<std::uint8_t, 256>& table) {
    if (!written && blackWhite.empty()) {
        // Mapping the bitmap's channels twice is one mapping through both tables.
        std::array<std::uint8_t, 256> combined{};
        for (std::size_t level = 0; level < combined.size(); ++level) {
            combined[level] = table[mapped ? channelMap[level] : level];
        }
        channelMap = combined;
        mapped = true;
        return;
    }
    makeWritable();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* bytes = written->scanLine(y);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * 3; ++i) {
            bytes[i] = table[bytes[i]];
        }
    }
}

void Image::makeWritable() {
    if (written) {
        return;
    }
    if (bitmap) {
        written = bitmap->getCopy();
        if (mapped) {
            mapped = false;
            mapChannels(channelMap);
        }
        return;
    }
    written = std::make_unique<Bitmap>(width, height);
    // A blank image receives a colour other than BLACK and WHITE: move to full colours.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            written->setColor(x, y, (blackWhite[index(x, y)] & BLACK_BIT) ? BLACK : WHITE);
        }
    }
    visited.resize(blackWhite.size());
    for (std::size_t i = 0; i < blackWhite.size(); ++i) {
        visited[i] = (blackWhite[i] & VISITED_BIT) >> 1;
    }
    blackWhite.clear();
    blackWhite.shrink_to_fit();
}

int Image::grayLevelOf(std::uint32_t color) {
    return grayOfSum(
        static_cast<int>(((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF)));
}

namespace {

// Grey level by the sum R + G + B, for whole rows at a time.
const std::array<std::uint8_t, 766>& grayBySum() {
    static const std::array<std::uint8_t, 766> table = [] {
        std::array<std::uint8_t, 766> levels{};
        for (int sum = 0; sum < 766; ++sum) {
            levels[static_cast<std::size_t>(sum)] = static_cast<std::uint8_t>(grayOfSum(sum));
        }
        return levels;
    }();
    return table;
}

}  // namespace

void Image::getGrayRow(int y, std::uint8_t* levels) const {
    if (!blackWhite.empty()) {
        const std::uint8_t* row = blackWhite.data() + index(0, y);
        for (int x = 0; x < width; ++x) {
            levels[x] = (row[x] & BLACK_BIT) ? 0 : 255;
        }
        return;
    }
    const std::array<std::uint8_t, 766>& gray = grayBySum();
    const std::uint8_t* bytes = (written ? *written : *bitmap).scanLine(y);
    if (!written && mapped) {
        for (int x = 0; x < width; ++x, bytes += 3) {
            levels[x] = gray[static_cast<std::size_t>(channelMap[bytes[0]] + channelMap[bytes[1]] +
                                                      channelMap[bytes[2]])];
        }
        return;
    }
    for (int x = 0; x < width; ++x, bytes += 3) {
        levels[x] = gray[static_cast<std::size_t>(bytes[0] + bytes[1] + bytes[2])];
    }
}

int Image::getGrayLevel(int x, int y) const {
    return grayLevelOf(getPixel(x, y));
}

int Image::getGrayLevel(double x, double y) const {
    return getGrayLevel(roundToInt(x), roundToInt(y));
}

void Image::resetVisited() {
    if (!blackWhite.empty()) {
        clearVisitBits();
        return;
    }
    visited.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

void Image::clearVisitBits() {
    // Eight cells at a time.
    constexpr std::uint64_t KEEP = 0x0101010101010101ULL * BLACK_BIT;
    std::uint8_t* cells = blackWhite.data();
    const std::size_t count = blackWhite.size();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, cells + i, 8);
        word &= KEEP;
        std::memcpy(cells + i, &word, 8);
    }
    for (; i < count; ++i) {
        cells[i] &= BLACK_BIT;
    }
}

void Image::releaseVisited() {
    clearVisitBits();
    visited.clear();
    visited.shrink_to_fit();
}

void Image::setRowByThreshold(int y, const std::uint8_t* levels, int threshold) {
    if (blackWhite.empty()) {
        for (int x = 0; x < width; ++x) {
            setPixel(x, y, levels[x] <= threshold ? BLACK : WHITE);
        }
        return;
    }
    std::uint8_t* row = blackWhite.data() + index(0, y);
    for (int x = 0; x < width; ++x) {
        row[x] = static_cast<std::uint8_t>((row[x] & VISITED_BIT) |
                                           (levels[x] <= threshold ? BLACK_BIT : 0));
    }
}

void Image::setVisited(const Point& point) {
    setVisited(roundToInt(point.x), roundToInt(point.y));
}

int Image::isVisited(const Point& point) const {
    return isVisited(roundToInt(point.x), roundToInt(point.y));
}

bool Image::isEdgePixel(int x, int y) const {
    if (!blackWhite.empty() && x > 0 && y > 0 && x + 1 < width && y + 1 < height) {
        const std::uint8_t* cell = blackWhite.data() + index(x, y);
        const auto stride = static_cast<std::size_t>(width);
        return !(cell[1] & cell[-1] & cell[stride] & *(cell - stride) & BLACK_BIT);
    }
    return x + 1 >= width || getPixel(x + 1, y) != BLACK || y + 1 >= height ||
           getPixel(x, y + 1) != BLACK || x <= 0 || getPixel(x - 1, y) != BLACK || y <= 0 ||
           getPixel(x, y - 1) != BLACK;
}

bool Image::isEdgePixel(const Point& point) const {
    for (int direction : {1, 3, 5, 7}) {
        const std::optional<Point> neighbor = getNeighbor(point, direction);
        if (!neighbor || getPixel(*neighbor) != BLACK) {
            return true;
        }
    }
    return false;
}

std::optional<Point> Image::getNeighbor(const Point& point, int direction) const {
    const double x = point.x;
    const double y = point.y;
    const bool right = x < width - 1;
    const bool down = y < height - 1;
    const bool left = x > 0;
    const bool up = y > 0;
    switch (direction) {
        case 1:
            return right ? std::optional<Point>(Point(x + 1, y)) : std::nullopt;
        case 2:
            return down && right ? std::optional<Point>(Point(x + 1, y + 1)) : std::nullopt;
        case 3:
            return down ? std::optional<Point>(Point(x, y + 1)) : std::nullopt;
        case 4:
            return left && down ? std::optional<Point>(Point(x - 1, y + 1)) : std::nullopt;
        case 5:
            return left ? std::optional<Point>(Point(x - 1, y)) : std::nullopt;
        case 6:
            return left && up ? std::optional<Point>(Point(x - 1, y - 1)) : std::nullopt;
        case 7:
            return up ? std::optional<Point>(Point(x, y - 1)) : std::nullopt;
        case 8:
            return right && up ? std::optional<Point>(Point(x + 1, y - 1)) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace vorlinde
