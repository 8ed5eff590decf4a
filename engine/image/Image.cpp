#include "image/Image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/BoxedDouble.h"
#include "image/Histogram.h"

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
    : wordsPerRow((static_cast<std::size_t>(std::max(imageWidth, 0)) + 63) / 64),
      width(std::max(imageWidth, 0)),
      height(std::max(imageHeight, 0)) {
    blackBits.assign(bitCount(), 0);
    visitBits.assign(bitCount(), 0);
}

Image::~Image() = default;

void Image::loadBitmap(std::unique_ptr<Bitmap> source) {
    // Our bitmaps are always 24 bits per pixel, so there is no format to convert; the
    // colours are read from the bitmap's rows on demand instead of being copied.
    bitmap = source ? std::shared_ptr<const Bitmap>(std::move(source))
                    : std::make_shared<const Bitmap>(0, 0);
    bitmapCounts = std::make_shared<BitmapGrayCounts>();
    width = bitmap->getWidth();
    height = bitmap->getHeight();
    wordsPerRow = (static_cast<std::size_t>(width) + 63) / 64;
    mapped = false;
    written.reset();
    blackBits.clear();
    blackBits.shrink_to_fit();
    releaseVisited();
}

std::unique_ptr<Image> Image::getCopy() const {
    if (!bitmap) {
        return std::make_unique<Image>(width, height);
    }
    // The bitmap is never written, so the copy can read the same one.
    auto copy = std::make_unique<Image>(0, 0);
    copy->bitmap = bitmap;
    copy->bitmapCounts = bitmapCounts;
    copy->width = width;
    copy->height = height;
    copy->wordsPerRow = wordsPerRow;
    copy->releaseVisited();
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
    if (!blackBits.empty() && (color == BLACK || color == WHITE)) {
        std::uint64_t& word = blackBits[wordIndex(x, y)];
        word = color == BLACK ? (word | bitOf(x)) : (word & ~bitOf(x));
        return;
    }
    makeWritable();
    written->setColor(x, y, color);
}

void Image::mapChannels(const std::array<std::uint8_t, 256>& table) {
    if (!written && blackBits.empty()) {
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
    // The visit marks stay as they are.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            written->setColor(x, y, getPixel(x, y));
        }
    }
    blackBits.clear();
    blackBits.shrink_to_fit();
}

int Image::grayLevelOf(std::uint32_t color) {
    return grayOfSum(
        static_cast<int>(((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF)));
}

namespace {

// Calls visit(x) for x = 0..count-1 in order, four at a time, to spare the loop's own
// instructions on these per-pixel passes.
template <typename Visit>
void forEachPixelOfRow(int count, Visit visit) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        visit(x);
        visit(x + 1);
        visit(x + 2);
        visit(x + 3);
    }
    for (; x < count; ++x) {
        visit(x);
    }
}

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
    // The width is read once: stores through `levels` could otherwise alias it.
    const int count = width;
    if (!blackBits.empty()) {
        const std::uint64_t* row = blackBits.data() + wordIndex(0, y);
        for (int x = 0; x < count; ++x) {
            levels[x] = (row[x >> 6] & bitOf(x)) ? 0 : 255;
        }
        return;
    }
    const std::uint8_t* gray = grayBySum().data();
    const std::uint8_t* bytes = (written ? *written : *bitmap).scanLine(y);
    if (showsGreyBitmap()) {
        // A grey pixel's level is its blue byte, as any of its channels.
        const std::uint8_t* map = channelMap.data();
        if (mapped) {
            forEachPixelOfRow(count, [&](int x) { levels[x] = map[bytes[3 * x]]; });
        } else {
            forEachPixelOfRow(count, [&](int x) { levels[x] = bytes[3 * x]; });
        }
        return;
    }
    if (!written && mapped) {
        const std::uint8_t* map = channelMap.data();
        forEachPixelOfRow(count, [&](int x) {
            const std::uint8_t* pixel = bytes + static_cast<std::size_t>(x) * 3;
            levels[x] = gray[map[pixel[0]] + map[pixel[1]] + map[pixel[2]]];
        });
        return;
    }
    forEachPixelOfRow(count, [&](int x) {
        const std::uint8_t* pixel = bytes + static_cast<std::size_t>(x) * 3;
        levels[x] = gray[pixel[0] + pixel[1] + pixel[2]];
    });
}

namespace {

// Packs the pixels x = 0..count-1 of one row for which isDark(x) holds into words, eight
// pixels to a byte with fixed shifts where the row allows.
template <typename IsDark>
void packDarkPixels(int count, std::uint64_t* words, IsDark isDark) {
    const auto dark = [&](int x, int bit) { return static_cast<std::uint64_t>(isDark(x)) << bit; };
    int x0 = 0;
    for (; x0 + 64 <= count; x0 += 64) {
        std::uint64_t word = 0;
        for (int b = 0; b < 64; b += 8) {
            const int x = x0 + b;
            word |= (dark(x, 0) | dark(x + 1, 1) | dark(x + 2, 2) | dark(x + 3, 3) |
                     dark(x + 4, 4) | dark(x + 5, 5) | dark(x + 6, 6) | dark(x + 7, 7))
                    << b;
        }
        words[x0 >> 6] = word;
    }
    if (x0 < count) {
        std::uint64_t word = 0;
        for (int i = 0; x0 + i < count; ++i) {
            word |= dark(x0 + i, i);
        }
        words[x0 >> 6] = word;
    }
}

// Bit x % 64 of words[x / 64] set where bytes[3 x] <= highest (x in 0..count-1; -1 for
// none), the bits past the row's end clear: the dark pixels of a grey row.
void packGreyPixelsUpTo(const std::uint8_t* bytes, int count, int highest, std::uint64_t* words) {
    const auto isDark = [&](int x) { return bytes[static_cast<std::size_t>(x) * 3] <= highest; };
#if defined(__SSE2__)
    if (highest < 0 || highest > 255) {
        packDarkPixels(count, words, isDark);
        return;
    }
    // Sixteen pixels at a time: every byte is compared (a grey pixel's three agree), and the
    // comparison of each pixel's first byte, every third bit of the 48, is kept.
    const __m128i limit = _mm_set1_epi8(static_cast<char>(highest));
    const auto darkBlock = [&](int x) {
        const std::uint8_t* block = bytes + static_cast<std::size_t>(x) * 3;
        std::uint64_t mask = 0;
        for (int part = 0; part < 3; ++part) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            const __m128i atMost = _mm_cmpeq_epi8(_mm_min_epu8(chunk, limit), chunk);
            mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(atMost)))
                    << (16 * part);
        }
        // Bits 0, 3, 6, ..., 45 moved together into bits 0..15.
        mask &= 0x1249249249249249;
        mask = (mask ^ (mask >> 2)) & 0x10c30c30c30c30c3;
        mask = (mask ^ (mask >> 4)) & 0x100f00f00f00f00f;
        mask = (mask ^ (mask >> 8)) & 0x1f0000ff0000ff;
        mask = (mask ^ (mask >> 16)) & 0x1f00000000ffff;
        return mask;
    };
    int x0 = 0;
    for (; x0 + 64 <= count; x0 += 64) {
        words[x0 >> 6] = darkBlock(x0) | (darkBlock(x0 + 16) << 16) | (darkBlock(x0 + 32) << 32) |
                         (darkBlock(x0 + 48) << 48);
    }
    if (x0 < count) {
        std::uint64_t word = 0;
        int x = x0;
        for (; x + 16 <= count; x += 16) {
            word |= darkBlock(x) << (x - x0);
        }
        for (; x < count; ++x) {
            word |= static_cast<std::uint64_t>(isDark(x)) << (x - x0);
        }
        words[x0 >> 6] = word;
    }
#else
    packDarkPixels(count, words, isDark);
#endif
}

}  // namespace

void Image::getDarkRow(int y, int threshold, std::uint64_t* words) const {
    const int count = width;
    if (!blackBits.empty()) {
        // BLACK reads as 0 and WHITE as 255.
        const std::uint64_t* row = blackBits.data() + wordIndex(0, y);
        const std::size_t rowWords = wordsPerRow;
        for (std::size_t i = 0; i < rowWords; ++i) {
            words[i] = threshold >= 255 ? (row[i] | ~std::uint64_t{0})
                       : threshold >= 0 ? row[i]
                                        : 0;
        }
        if (threshold >= 255 && (count & 63) != 0) {
            words[rowWords - 1] &= (std::uint64_t{1} << (count & 63)) - 1;
        }
        return;
    }
    // The grey level never falls as the channel sum grows, so a pixel is dark exactly when
    // its sum is at most the largest sum whose grey level is at most the threshold.
    const std::array<std::uint8_t, 766>& gray = grayBySum();
    int limit = -1;
    while (limit < 765 && gray[static_cast<std::size_t>(limit + 1)] <= threshold) {
        ++limit;
    }
    const std::uint8_t* bytes = (written ? *written : *bitmap).scanLine(y);
    if (showsGreyBitmap()) {
        // One channel tells a grey pixel's colour.
        std::array<std::uint8_t, 256> darkByLevel{};
        for (std::size_t level = 0; level < darkByLevel.size(); ++level) {
            const int shown = mapped ? channelMap[level] : static_cast<int>(level);
            darkByLevel[level] = 3 * shown <= limit ? 1 : 0;
        }
        // The levels up to `highest` are dark and no others, as for any threshold through
        // an order-keeping mapping such as the stretch; other tables take a level at a time.
        const auto firstLight = std::find(darkByLevel.begin(), darkByLevel.end(), 0);
        if (std::find(firstLight, darkByLevel.end(), 1) == darkByLevel.end()) {
            packGreyPixelsUpTo(bytes, count, static_cast<int>(firstLight - darkByLevel.begin()) - 1,
                               words);
            return;
        }
        packDarkPixels(count, words, [&](int x) {
            return darkByLevel[bytes[static_cast<std::size_t>(x) * 3]] != 0;
        });
        return;
    }
    if (!written && mapped) {
        const std::uint8_t* map = channelMap.data();
        packDarkPixels(count, words, [&](int x) {
            const std::uint8_t* pixel = bytes + static_cast<std::size_t>(x) * 3;
            return map[pixel[0]] + map[pixel[1]] + map[pixel[2]] <= limit;
        });
        return;
    }
    packDarkPixels(count, words, [&](int x) {
        const std::uint8_t* pixel = bytes + static_cast<std::size_t>(x) * 3;
        return pixel[0] + pixel[1] + pixel[2] <= limit;
    });
}

void Image::setRowBits(int y, const std::uint64_t* words) {
    if (blackBits.empty()) {
        for (int x = 0; x < width; ++x) {
            setPixel(x, y, (words[x >> 6] & bitOf(x)) ? BLACK : WHITE);
        }
        return;
    }
    std::copy(words, words + wordsPerRow, blackBits.data() + wordIndex(0, y));
}

namespace {

// Counts the grey levels of grey rows, whose pixels' first bytes are their levels, and finds
// out on the way whether the rows are grey at all (every pixel R = G = B): the counts are
// good only when they are. Four tables, so that runs of one level do not wait on each
// other's increments, emptied into the totals before they could overflow.
class GreyLevelTally {
  public:
    // Counts the row and tells whether it is grey.
    bool addRow(const std::uint8_t* bytes, int width) {
        // Eight pixels at a time as three words: a grey pixel's first and second bytes equal
        // the byte after them (the bytes at positions i % 3 != 2 of the 24, word by word).
        constexpr std::uint64_t FIRST = 0xFFFF00FFFF00FFFF;
        constexpr std::uint64_t SECOND = 0xFF00FFFF00FFFF00;
        constexpr std::uint64_t THIRD = 0x00FFFF00FFFF00FF;
        static_assert(std::endian::native == std::endian::little);
        std::uint64_t difference = 0;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            const std::uint8_t* pixels = bytes + static_cast<std::size_t>(x) * 3;
            std::uint64_t words[3];
            std::memcpy(words, pixels, sizeof words);
            // Screens are mostly white: eight white pixels are counted at once.
            if ((words[0] & words[1] & words[2]) == ~std::uint64_t{0}) {
                whitePixels += 8;
                continue;
            }
            const std::uint64_t next0 = (words[0] >> 8) | (words[1] << 56);
            const std::uint64_t next1 = (words[1] >> 8) | (words[2] << 56);
            const std::uint64_t next2 = words[2] >> 8;
            difference |= ((words[0] ^ next0) & FIRST) | ((words[1] ^ next1) & SECOND) |
                          ((words[2] ^ next2) & THIRD);
            for (int i = 0; i < 8; i += 4) {
                ++partial[0][pixels[3 * i]];
                ++partial[1][pixels[3 * i + 3]];
                ++partial[2][pixels[3 * i + 6]];
                ++partial[3][pixels[3 * i + 9]];
            }
        }
        for (; x < width; ++x) {
            const std::uint8_t* pixel = bytes + static_cast<std::size_t>(x) * 3;
            difference |= static_cast<unsigned>(pixel[0] ^ pixel[1]) |
                          static_cast<unsigned>(pixel[1] ^ pixel[2]);
            ++partial[0][pixel[0]];
        }
        sinceEmptied += width;
        if (sinceEmptied > (std::int64_t{1} << 31)) {
            empty();
        }
        return difference == 0;
    }
    std::array<std::int64_t, 256> total() {
        empty();
        counts[255] += whitePixels;
        whitePixels = 0;
        return counts;
    }

  private:
    void empty() {
        for (std::size_t level = 0; level < counts.size(); ++level) {
            for (auto& table : partial) {
                counts[level] += table[level];
                table[level] = 0;
            }
        }
        sinceEmptied = 0;
    }

    std::array<std::array<std::uint32_t, 256>, 4> partial{};
    std::array<std::int64_t, 256> counts{};
    std::int64_t sinceEmptied = 0;
    std::int64_t whitePixels = 0;
};

}  // namespace

std::array<std::int64_t, 256> Image::countRows() const {
    std::array<std::int64_t, 256> counts{};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        getGrayRow(y, row.data());
        Histogram::countLevels(row.data(), row.size(), counts);
    }
    return counts;
}

std::array<std::int64_t, 256> Image::countGrayLevels() const {
    if (showsMappedGreyBitmap()) {
        // The contrast stretch's second pass over a grey screen: no pixel is read again.
        const std::array<std::int64_t, 256> own = getCopy()->countGrayLevels();
        std::array<std::int64_t, 256> counts{};
        for (std::size_t level = 0; level < own.size(); ++level) {
            counts[channelMap[level]] += own[level];
        }
        return counts;
    }
    if (!showsBitmapColours()) {
        return countRows();
    }
    // Examining a grey bitmap counts it too; that comes first, as it makes the counts under
    // the same once-flag as the count below.
    bitmapIsGrey();
    BitmapGrayCounts& shared = *bitmapCounts;
    std::call_once(shared.counted, [&] { shared.counts = countRows(); });
    return shared.counts;
}

bool Image::bitmapIsGrey() const {
    BitmapGrayCounts& shared = *bitmapCounts;
    std::call_once(shared.examined, [&] {
        // The levels are counted along the way, while each row is at hand: a grey
        // picture's counts are wanted next, and reading it once more would cost as much.
        GreyLevelTally tally;
        shared.grey = true;
        for (int y = 0; y < height && shared.grey; ++y) {
            shared.grey = tally.addRow(bitmap->scanLine(y), width);
        }
        if (shared.grey) {
            std::call_once(shared.counted, [&] { shared.counts = tally.total(); });
        }
    });
    return shared.grey;
}

void Image::offerGrayLevelCounts(const std::array<std::int64_t, 256>& counts) const {
    if (showsBitmapColours()) {
        BitmapGrayCounts& shared = *bitmapCounts;
        std::call_once(shared.counted, [&] { shared.counts = counts; });
    }
}

int Image::getGrayLevel(int x, int y) const {
    return grayLevelOf(getPixel(x, y));
}

int Image::getGrayLevel(double x, double y) const {
    return getGrayLevel(roundToInt(x), roundToInt(y));
}

void Image::resetVisited() {
    visitBits.assign(bitCount(), 0);
}

void Image::releaseVisited() {
    if (!blackBits.empty()) {
        resetVisited();
        return;
    }
    visitBits.clear();
    visitBits.shrink_to_fit();
}

bool Image::findUnvisitedBlack(int& x, int& y) const {
    if (y >= height || width == 0) {
        return false;
    }
    if (blackBits.empty()) {
        for (; y < height; ++y, x = 0) {
            for (; x < width; ++x) {
                if (!isVisited(x, y) && colorAt(x, y) == BLACK) {
                    return true;
                }
            }
        }
        return false;
    }
    // Screens are mostly white: sixty-four pixels at a time. The bits past a row's end are
    // never BLACK, so they are never found.
    std::size_t word = wordIndex(x, y);
    std::uint64_t candidates = blackBits[word] & ~visitBits[word] & (~std::uint64_t{0} << (x & 63));
    const std::size_t words = bitCount();
    while (candidates == 0) {
        if (++word == words) {
            return false;
        }
        candidates = blackBits[word] & ~visitBits[word];
    }
    y = static_cast<int>(word / wordsPerRow);
    x = static_cast<int>((word % wordsPerRow) * 64) + std::countr_zero(candidates);
    return true;
}

void Image::setRowByThreshold(int y, const std::uint8_t* levels, int threshold) {
    if (blackBits.empty()) {
        for (int x = 0; x < width; ++x) {
            setPixel(x, y, levels[x] <= threshold ? BLACK : WHITE);
        }
        return;
    }
    packDarkPixels(width, blackBits.data() + wordIndex(0, y),
                   [&](int x) { return levels[x] <= threshold; });
}

void Image::setVisited(const Point& point) {
    setVisited(roundToInt(point.x), roundToInt(point.y));
}

int Image::isVisited(const Point& point) const {
    return isVisited(roundToInt(point.x), roundToInt(point.y));
}

bool Image::isEdgePixel(int x, int y) const {
    if (!blackBits.empty() && x > 0 && y > 0 && x + 1 < width && y + 1 < height) {
        const std::size_t word = wordIndex(x, y);
        const std::uint64_t* rows = blackBits.data();
        return !(rows[word - wordsPerRow] & rows[word + wordsPerRow] & bitOf(x)) ||
               !(rows[wordIndex(x - 1, y)] & bitOf(x - 1)) ||
               !(rows[wordIndex(x + 1, y)] & bitOf(x + 1));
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
