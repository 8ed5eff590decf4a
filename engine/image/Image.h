#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/Point.h"
#include "image/Bitmap.h"

namespace vorlinde {

// Colours are 0x00RRGGBB. Binarised pictures hold only these two.
inline constexpr std::uint32_t BLACK = 0x000000;
inline constexpr std::uint32_t WHITE = 0xFFFFFF;

// The picture every stage of the engine reads: colours addressed by column x and row y, with
// (0, 0) the top-left pixel, plus a parallel grid of visit marks for region tracing.
//
// An image built from a bitmap reads its colours from the bitmap, which it never changes:
// copies share it, a channel mapping (the contrast stretch) is kept as a table applied on
// reading, and only other writes give the image a private colour grid. A blank image keeps
// one bit per pixel while it holds only BLACK and WHITE, and visit marks are one bit per
// pixel too. Every query answers as if there were one colour grid.
class Image {
  public:
    // Takes ownership of the bitmap.
    explicit Image(std::unique_ptr<Bitmap> bitmap);
    // A blank image, all WHITE, without a bitmap; negative sizes count as 0.
    Image(int width, int height);

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;
    ~Image();

    // Replaces the picture with the bitmap's (taking ownership); visit marks are dropped.
    void loadBitmap(std::unique_ptr<Bitmap> bitmap);

    // A new image built from a copy of this image's bitmap: colours written with setPixel
    // are not carried over. A blank image (no bitmap) gives a blank image of the same size.
    std::unique_ptr<Image> getCopy() const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // The bitmap the image was built from, or nullptr for a blank image.
    const Bitmap* getBitmap() const { return bitmap.get(); }
    // Whether getCopy gives exactly this image's colours: nothing has been written or
    // mapped since the bitmap was loaded. Always false for a blank image.
    bool showsBitmapColours() const { return bitmap && !mapped && !written; }

    // The colour at (x, y); WHITE outside the image.
    std::uint32_t getPixel(int x, int y) const {
        if (!contains(x, y)) {
            return WHITE;
        }
        if (!blackBits.empty()) {
            return (blackBits[wordIndex(x, y)] & bitOf(x)) ? BLACK : WHITE;
        }
        return colorAt(x, y);
    }
    // The colour at the rounded coordinates (halves to even); WHITE outside the image.
    std::uint32_t getPixel(double x, double y) const;
    std::uint32_t getPixel(const Point& point) const;
    // WHITE when there is no point.
    std::uint32_t getPixel(const Point* point) const;
    std::uint32_t getPixel(const std::optional<Point>& point) const;

    // Stores the colour (0x00RRGGBB) at (x, y), which must lie inside the image.
    void setPixel(int x, int y, std::uint32_t color);
    // Replaces every pixel's colour (R, G, B) by (table[R], table[G], table[B]), as setPixel
    // on every pixel would.
    void mapChannels(const std::array<std::uint8_t, 256>& table);
    // Makes row y BLACK where levels[x] <= threshold and WHITE elsewhere (x in 0..width-1).
    void setRowByThreshold(int y, const std::uint8_t* levels, int threshold);

    // ceil(0.3333 * (R + G + B)): 0 for black, 255 for white; the three channels weigh the
    // same. The (rounded) coordinates must lie inside the image.
    int getGrayLevel(int x, int y) const;
    int getGrayLevel(double x, double y) const;
    // The grey level of a colour 0x00RRGGBB.
    static int grayLevelOf(std::uint32_t color);
    // The grey levels of row y (0..height-1) into levels[0..width-1], as getGrayLevel.
    void getGrayRow(int y, std::uint8_t* levels) const;
    // The number of pixels of each grey level. While the image shows its bitmap's own
    // colours (nothing mapped or written) the count is made once and shared with the
    // copies of the image, which show the same colours; any thread may ask.
    std::array<std::int64_t, 256> countGrayLevels() const;
    // Whether one channel of each pixel tells its grey level: the image shows a grey bitmap
    // (every pixel R = G = B), as it is or through a channel mapping. Such a picture is
    // counted and binarised a channel at a time, and through a mapping (the contrast
    // stretch) its counts follow from the bitmap's own without reading a pixel.
    bool showsGreyBitmap() const { return bitmap && !written && bitmapIsGrey(); }
    // Hands over counts made elsewhere of exactly this image's current grey levels, so
    // that countGrayLevels need not count again.
    void offerGrayLevelCounts(const std::array<std::int64_t, 256>& counts) const;
    // Row y (0..height-1) as bits, sixty-four pixels to a word: bit x % 64 of words[x / 64]
    // is set where the grey level is at most `threshold` (x in 0..width-1), and the bits
    // past the row's end are clear.
    void getDarkRow(int y, int threshold, std::uint64_t* words) const;
    // Makes row y BLACK where the bits of `words` (laid out as getDarkRow's) are set and
    // WHITE elsewhere.
    void setRowBits(int y, const std::uint64_t* words);

    // The bits of row y (0..height-1) of an image that keeps its pixels as bits, laid out
    // as getDarkRow's (set for BLACK); nullptr when it keeps colours instead.
    const std::uint64_t* blackRowBits(int y) const {
        return blackBits.empty() ? nullptr : blackBits.data() + wordIndex(0, y);
    }

    // (Re)creates the visit marks, all clear. The other mark operations need it called
    // first and take coordinates inside the image (rounded for points).
    void resetVisited();
    void setVisited(int x, int y) { visitBits[wordIndex(x, y)] |= bitOf(x); }
    void setVisited(const Point& point);
    int isVisited(int x, int y) const {
        return (visitBits[wordIndex(x, y)] & bitOf(x)) != 0 ? 1 : 0;
    }
    int isVisited(const Point& point) const;
    // Drops the visit marks and their memory (resetVisited creates them again); a blank
    // image keeps them, all clear, as it has them from the start.
    void releaseVisited();
    // The first BLACK pixel without a visit mark at or after (x, y) in row-major order (x
    // in 0..width, y in 0..height), into x and y; false when there is none. Needs the
    // visit marks.
    bool findUnvisitedBlack(int& x, int& y) const;

    // True when one of the four direct neighbours (right, down, left, up, tested in that
    // order) is outside the image or not BLACK. The pixel itself is not examined.
    bool isEdgePixel(const Point& point) const;
    bool isEdgePixel(int x, int y) const;

    // The neighbour in direction 1..8 (1 east, 2 south-east, 3 south, 4 south-west, 5 west,
    // 6 north-west, 7 north, 8 north-east; south is y + 1); nothing at the image border or
    // for any other direction.
    std::optional<Point> getNeighbor(const Point& point, int direction) const;

  private:
    // The region walk reads and writes the bits of binarised pictures directly.
    friend class AreaWalker;

    // The word holding the bit of (x, y) in `blackBits` and `visitBits`, and the bit.
    std::size_t wordIndex(int x, int y) const {
        return static_cast<std::size_t>(y) * wordsPerRow + (static_cast<std::size_t>(x) >> 6);
    }
    static std::uint64_t bitOf(int x) { return std::uint64_t{1} << (x & 63); }
    std::size_t bitCount() const { return static_cast<std::size_t>(height) * wordsPerRow; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void makeWritable();
    // The colour of a pixel inside an image that is not only BLACK and WHITE.
    std::uint32_t colorAt(int x, int y) const;
    std::uint32_t bitmapColor(int x, int y) const;

    // What is learnt of a bitmap's own colours, each at most once, and shared with the
    // image's copies: their grey-level counts, and whether every pixel is grey (R = G = B).
    struct BitmapGrayCounts {
        std::once_flag counted;
        std::array<std::int64_t, 256> counts{};
        std::once_flag examined;
        bool grey = false;
    };
    bool bitmapIsGrey() const;
    // A grey pixel (v, v, v) reads as (m[v], m[v], m[v]) through a channel mapping m, whose
    // grey level is m[v]: such an image's grey levels follow from the bitmap's own.
    bool showsMappedGreyBitmap() const { return bitmap && mapped && !written && bitmapIsGrey(); }
    std::array<std::int64_t, 256> countRows() const;

    // Shared with copies; never written.
    std::shared_ptr<const Bitmap> bitmap;
    // Shared with copies, as the bitmap.
    std::shared_ptr<BitmapGrayCounts> bitmapCounts;
    // Applied to every channel read from `bitmap` when `mapped`.
    std::array<std::uint8_t, 256> channelMap{};
    bool mapped = false;
    // Colours written with setPixel into an image built from a bitmap, or any colour other
    // than BLACK and WHITE written into a blank image.
    std::unique_ptr<Bitmap> written;
    // A blank image's pixels while they are only BLACK or WHITE: bit x % 64 of word
    // wordIndex(x, y) is set for BLACK. Rows start on whole words; the bits past a row's
    // end stay clear.
    std::vector<std::uint64_t> blackBits;
    // The visit marks, laid out as `blackBits`; empty while there are none.
    std::vector<std::uint64_t> visitBits;
    std::size_t wordsPerRow = 0;
    int width = 0;
    int height = 0;
};

}  // namespace vorlinde
