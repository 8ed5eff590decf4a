/*
 * Checks Bitmap and Image with GoogleTest. On the Bitmap side it covers three-byte pixel rows,
 * drawing, copying and rows adopted from outside memory. On the Image side it covers colour reads,
 * grey levels, neighbours, edge pixels, visit marks, the unmarked-black search, grey counts,
 * dark-row bits, copies and channel mapping. Most tests build pictures with the TestPictures
 * helpers, then compare a fast query with a reference the test works out itself from getPixel,
 * getGrayLevel or a plain grid. Random pictures come from std::mt19937 with fixed seeds, so a
 * failure repeats. picturesOfEveryKind supplies one set of pictures to both the grey-count and the
 * dark-row tests.
 */
#include "image/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TestPictures.h"

namespace vorlinde {
namespace {

using testing::blackWhiteImage;
using testing::gray;
using testing::paintedBitmap;

// Each pixel takes three bytes, so pixel 1 of a row starts at byte 3, and 0x302010 splits into red
// 0x30, green 0x20 and blue 0x10. The untouched pixel reading 0 shows that a new bitmap starts
// zeroed.
TEST(BitmapTest, RowsHoldBlueGreenRedFromTheTop) {
    Bitmap bitmap(3, 2);
    bitmap.setColor(1, 1, 0x302010);
    const std::uint8_t* row = bitmap.scanLine(1);
    EXPECT_EQ(row[3], 0x10);  // blue
    EXPECT_EQ(row[4], 0x20);  // green
    EXPECT_EQ(row[5], 0x30);  // red
    EXPECT_EQ(bitmap.getColor(1, 1), 0x302010u);
    EXPECT_EQ(bitmap.getColor(1, 0), 0u);
}

// The 3 x 3 source and the 2 x 4 target overlap in 2 columns and 3 rows, so target (1,2) takes
// gray(10 * 1 + 2) while row 3 keeps its zero.
TEST(BitmapTest, DrawCopiesTheOverlapAtTheOrigin) {
    const auto source = paintedBitmap(3, 3, [](int x, int y) { return gray(10 * x + y); });
    Bitmap small(2, 4);
    small.draw(*source);
    EXPECT_EQ(small.getColor(1, 2), gray(12));
    EXPECT_EQ(small.getColor(1, 3), 0u);  // beyond the source: left as it was

    // getCopy keeps the size and the pixels: (2,1) holds gray(10 * 2 + 1).
    const auto copy = source->getCopy();
    ASSERT_EQ(copy->getWidth(), 3);
    ASSERT_EQ(copy->getHeight(), 3);
    EXPECT_EQ(copy->getColor(2, 1), gray(21));
    // A negative width gives an empty bitmap instead of failing.
    EXPECT_EQ(Bitmap(-2, 5).getWidth(), 0);
}

// With a stride of 8, row y starts at byte 8 * y and pixel x at byte 3 * x within it, blue first,
// so pixel 1's red in row 1 is byte 8 + 3 + 2 = 13.
TEST(BitmapTest, AdoptsRowsThatLiveElsewhere) {
    // Two pixels per row, rows padded to 8 bytes.
    auto memory = std::make_shared<std::vector<std::uint8_t>>(3 * 8, 0);
    (*memory)[8] = 0x10;   // row 1, pixel 0: blue
    (*memory)[13] = 0x30;  // row 1, pixel 1: red
    Bitmap adopted(2, 3, 8, memory->data(), memory);
    // A count of 2 means the bitmap holds its own share of the buffer and keeps it alive.
    EXPECT_EQ(memory.use_count(), 2);
    EXPECT_EQ(adopted.getColor(0, 1), 0x000010u);
    EXPECT_EQ(adopted.getColor(1, 1), 0x300000u);
    adopted.setColor(1, 2, 0x0A0B0C);
    // Row 2 starts at byte 16 and pixel 1 at byte 3 within it, and 0x0C is the blue of 0x0A0B0C,
    // so the write went straight into the outside buffer.
    EXPECT_EQ((*memory)[16 + 3], 0x0C);

    const auto copy = adopted.getCopy();
    EXPECT_EQ(copy->getColor(1, 2), 0x0A0B0Cu);
    // Two pixels of three bytes give a row step of 6, not the adopted stride of 8.
    EXPECT_EQ(copy->scanLine(1) - copy->scanLine(0), 6);  // packed
    adopted.setColor(1, 2, 0);
    // Clearing the adopted pixel leaves the copy alone, because the copy has memory of its own.
    EXPECT_EQ(copy->getColor(1, 2), 0x0A0B0Cu);

    const Image image(std::make_unique<Bitmap>(std::move(adopted)));
    EXPECT_EQ(image.getPixel(0, 1), 0x000010u);
    // The grey level of 0x300000 is 0.3333 * 48 + 0.5 = 16.498, which rounds to 16.
    EXPECT_EQ(image.getGrayLevel(1, 1), 16);

    // Three pixels need 9 bytes, more than the stride of 8, so the constructor rejects the layout.
    EXPECT_THROW(Bitmap(3, 1, 8, memory->data(), memory), std::invalid_argument);
}

// The painter gives (x, y) the colour 0x010000 * x + y, so (3,2) reads red 3 and blue 2 through
// the bitmap rows.
TEST(ImageTest, ColoursComeFromTheBitmapRows) {
    Image image(paintedBitmap(4, 3, [](int x, int y) { return 0x010000u * x + y; }));
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 3);
    ASSERT_NE(image.getBitmap(), nullptr);
    EXPECT_EQ(image.getPixel(3, 2), 0x030002u);

    auto bitmap = std::make_unique<Bitmap>(1, 1);
    // Writing raw bytes checks the same layout from the other side: byte 0 is blue and byte 2 is
    // red.
    bitmap->scanLine(0)[0] = 16;  // blue
    bitmap->scanLine(0)[1] = 32;  // green
    bitmap->scanLine(0)[2] = 48;  // red
    EXPECT_EQ(Image(std::move(bitmap)).getPixel(0, 0), (48u << 16) | (32u << 8) | 16u);
}

// Coordinates outside 0..3 by 0..2, a null pointer and an empty optional all read WHITE. Double
// coordinates round half to even: 2.5 becomes 2, 3.5 becomes 4 and -0.5 becomes 0.
TEST(ImageTest, ReadingOutsideGivesWhite) {
    Image image(paintedBitmap(4, 3, [](int, int) { return BLACK; }));
    for (auto [x, y] : std::vector<std::pair<int, int>>{{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(image.getPixel(x, y), WHITE) << x << "," << y;
    }
    EXPECT_EQ(image.getPixel(3, 2), BLACK);
    EXPECT_EQ(image.getPixel(nullptr), WHITE);
    EXPECT_EQ(image.getPixel(std::optional<Point>()), WHITE);
    EXPECT_EQ(image.getPixel(3.4, 2.5), BLACK);   // 2.5 rounds to 2
    EXPECT_EQ(image.getPixel(3.5, 0.0), WHITE);   // 3.5 rounds to 4: outside
    EXPECT_EQ(image.getPixel(-0.5, 0.0), BLACK);  // -0.5 rounds to 0
}

// An image made from a size alone has no bitmap and reads WHITE everywhere. Even so, setPixel
// accepts any colour, not just BLACK and WHITE, and a later write replaces an earlier one.
TEST(ImageTest, BlankImageIsWhiteAndTakesAnyColour) {
    Image image(3, 2);
    EXPECT_EQ(image.getBitmap(), nullptr);
    EXPECT_EQ(image.getPixel(2, 1), WHITE);
    image.setPixel(0, 0, BLACK);
    image.setPixel(1, 0, 0x123456);
    image.setPixel(2, 0, BLACK);
    image.setPixel(2, 0, WHITE);
    EXPECT_EQ(image.getPixel(0, 0), BLACK);
    EXPECT_EQ(image.getPixel(1, 0), 0x123456u);
    EXPECT_EQ(image.getPixel(2, 0), WHITE);
    EXPECT_EQ(image.getPixel(2, 1), WHITE);
}

// These are worked cases of Round(0.3333 R + 0.3333 G + 0.3333 B + 0.5). Red 3 gives 1.4999, so 1;
// red 4 gives 1.8332, so 2; blue 255 gives 85.49, so 85; (100, 150, 200) gives 150.495, so 150.
TEST(ImageTest, GrayLevelsWeighTheChannelsEqually) {
    const std::vector<std::tuple<int, int, int, int>> cases = {
        {0, 0, 0, 0},         {1, 0, 0, 1},         {3, 0, 0, 1},         {4, 0, 0, 2},
        {127, 127, 127, 127}, {100, 150, 200, 150}, {255, 255, 255, 255}, {0, 0, 255, 85},
    };
    for (const auto& [r, g, b, expected] : cases) {
        const std::uint32_t color = (r << 16) | (g << 8) | b;
        Image image(paintedBitmap(1, 1, [color](int, int) { return color; }));
        EXPECT_EQ(image.getGrayLevel(0, 0), expected) << r << "," << g << "," << b;
        // Fractional coordinates round as well: (0.4, -0.5) is pixel (0, 0).
        EXPECT_EQ(image.getGrayLevel(0.4, -0.5), expected);
    }
}

TEST(ImageTest, GrayLevelEqualsTheExtendedPrecisionFormulaForEveryColour) {
    // Round(0.3333 R + 0.3333 G + 0.3333 B + 0.5), halves to even, at extended precision.
    const long double weight = 0.3333L;
    // Every red value is tried against green in steps of 17 and blue in steps of 3, which is 256 *
    // 16 * 86 = 352,256 colours.
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 3) {
                const long double level =
                    std::nearbyint(weight * r + weight * g + weight * b + 0.5L);
                const std::uint32_t color = (r << 16) | (g << 8) | b;
                // nearbyint rounds in the current mode, by default to nearest with halves to even,
                // and the expected level depends on that.
                ASSERT_EQ(Image::grayLevelOf(color), static_cast<int>(level))
                    << r << "," << g << "," << b;
            }
        }
    }
}

// getGrayRow writes one byte per pixel of the row, each equal to getGrayLevel. Reading the row
// again after setPixel shows it reflects written colours, not only the bitmap's.
TEST(ImageTest, GrayRowMatchesThePixels) {
    Image image(paintedBitmap(5, 2, [](int x, int y) { return 0x102030u * (x + 1) + y; }));
    std::vector<std::uint8_t> row(5);
    image.getGrayRow(1, row.data());
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(row[static_cast<std::size_t>(x)], image.getGrayLevel(x, 1));
    }
    image.setPixel(2, 1, 0x0A0B0C);
    image.getGrayRow(1, row.data());
    EXPECT_EQ(row[2], Image::grayLevelOf(0x0A0B0C));
}

TEST(ImageTest, NeighboursExistOnlyInsideTheImage) {
    Image image(4, 3);
    auto directionsAt = [&](const Point& p) {
        std::vector<int> found;
        // Directions 0 and 9 are probed too and never give a neighbour; only 1 to 8 do.
        for (int direction = 0; direction <= 9; ++direction) {
            if (image.getNeighbor(p, direction)) {
                found.push_back(direction);
            }
        }
        return found;
    };
    // At the top-left corner only east, south-east and south lie inside the image.
    EXPECT_EQ(directionsAt(Point(0, 0)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(directionsAt(Point(3, 2)), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(directionsAt(Point(3, 0)), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(directionsAt(Point(1, 1)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Directions 1 to 8 run clockwise from east, with y growing downwards. 1 is (x+1, y), 3 is (x,
    // y+1), 5 is (x-1, y), 7 is (x, y-1), and the even directions are the diagonals between them.
    const std::vector<Point> expected = {{2, 1}, {2, 2}, {1, 2}, {0, 2},
                                         {0, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (int direction = 1; direction <= 8; ++direction) {
        EXPECT_EQ(image.getNeighbor(Point(1, 1), direction), expected[direction - 1]) << direction;
    }
}

// A pixel counts as an edge pixel when one of its four direct neighbours is outside the image or
// is not BLACK.
TEST(ImageTest, EdgePixelsLookAtTheFourDirectNeighbours) {
    // Black columns 0..2 of rows 0..2 in a 5 x 4 image.
    const auto image = blackWhiteImage(5, 4, [](int x, int y) { return x < 3 && y < 3; });
    EXPECT_TRUE(image->isEdgePixel(Point(0, 1)));  // column 0: no left neighbour
    EXPECT_TRUE(image->isEdgePixel(Point(1, 0)));  // row 0
    EXPECT_FALSE(image->isEdgePixel(Point(1, 1)));
    EXPECT_TRUE(image->isEdgePixel(Point(2, 1)));  // white to the right
    EXPECT_TRUE(image->isEdgePixel(Point(1, 2)));  // white below
    // The pixel itself is not examined: a white pixel inside black is no edge pixel.
    image->setPixel(1, 1, WHITE);
    EXPECT_FALSE(image->isEdgePixel(Point(1, 1)));
    EXPECT_TRUE(image->isEdgePixel(Point(0, 1)));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The (x, y) overload and the Point overload must agree on every pixel, on the border
            // as well as inside.
            EXPECT_EQ(image->isEdgePixel(x, y), image->isEdgePixel(Point(x, y))) << x << y;
        }
    }
}

// isVisited returns 1 for a marked pixel and 0 otherwise, and resetVisited clears every mark.
TEST(ImageTest, VisitMarks) {
    Image image(3, 3);
    image.resetVisited();
    EXPECT_EQ(image.isVisited(2, 2), 0);
    image.setVisited(2, 1);
    // Point(0.5, 1.5) rounds half to even, to (0, 2).
    image.setVisited(Point(0.5, 1.5));  // rounds to (0, 2)
    EXPECT_EQ(image.isVisited(2, 1), 1);
    EXPECT_EQ(image.isVisited(Point(0, 2)), 1);
    EXPECT_EQ(image.isVisited(1, 1), 0);
    image.resetVisited();
    EXPECT_EQ(image.isVisited(2, 1), 0);
}

// Marks survive setPixel and setRowByThreshold, and resetVisited leaves the colours as they were.
TEST(ImageTest, VisitMarksAndColoursAreIndependent) {
    Image image(3, 2);
    image.resetVisited();
    image.setPixel(0, 0, BLACK);
    image.setVisited(0, 0);
    image.setVisited(1, 0);
    image.setPixel(1, 0, BLACK);
    EXPECT_EQ(image.getPixel(0, 0), BLACK);
    EXPECT_EQ(image.isVisited(0, 0), 1);
    EXPECT_EQ(image.isVisited(1, 0), 1);
    EXPECT_EQ(image.isVisited(2, 0), 0);
    // A colour other than BLACK and WHITE changes how the pixels are kept, not the marks.
    image.setPixel(2, 1, 0x808080);
    EXPECT_EQ(image.isVisited(0, 0), 1);
    EXPECT_EQ(image.isVisited(2, 0), 0);
    EXPECT_EQ(image.getPixel(1, 0), BLACK);
    image.resetVisited();
    EXPECT_EQ(image.isVisited(0, 0), 0);
    EXPECT_EQ(image.getPixel(0, 0), BLACK);

    Image marked(2, 1);
    marked.resetVisited();
    marked.setVisited(1, 0);
    const std::uint8_t levels[2] = {10, 200};
    // Levels at or below 100 become BLACK and those above it WHITE, so 10 is black and 200 is
    // white.
    marked.setRowByThreshold(0, levels, 100);
    EXPECT_EQ(marked.getPixel(0, 0), BLACK);
    EXPECT_EQ(marked.getPixel(1, 0), WHITE);
    EXPECT_EQ(marked.isVisited(1, 0), 1);
    marked.resetVisited();
    EXPECT_EQ(marked.isVisited(1, 0), 0);
    EXPECT_EQ(marked.getPixel(0, 0), BLACK);
}

// A blank image keeps BLACK and WHITE and the visit marks in words of 64 pixels; against a
// plain grid of colours and marks, every query must answer the same, at rows of any length
// and across the switch to full colours.
TEST(ImageTest, BlackAndWhiteBitsAnswerAsAPlainGrid) {
    // The fixed seed 3 repeats the same random grid on every run.
    std::mt19937 random(3);
    // Widths 1, 63, 64 and 65 sit around one 64-pixel word, while 130 and 200 span several words
    // with a partial last one.
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{1, 5}, {63, 4}, {64, 3}, {65, 4}, {130, 5}, {200, 2}}) {
        Image image(width, height);
        // The reference starts WHITE because a blank image does.
        std::vector<std::uint32_t> colours(static_cast<std::size_t>(width * height), WHITE);
        std::vector<int> marks(colours.size(), 0);
        const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * width + x); };
        const auto plainColour = [&](int x, int y) {
            // Outside pixels read WHITE, matching getPixel.
            return x < 0 || y < 0 || x >= width || y >= height ? WHITE : colours[at(x, y)];
        };
        std::bernoulli_distribution coin(0.5);
        std::uniform_int_distribution<int> level(0, 255);
        for (int y = 0; y < height; ++y) {
            std::vector<std::uint8_t> levels(static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x) {
                levels[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(level(random));
                // A level of at most 100 is BLACK, the same rule setRowByThreshold applies with
                // threshold 100.
                colours[at(x, y)] = levels[static_cast<std::size_t>(x)] <= 100 ? BLACK : WHITE;
            }
            image.setRowByThreshold(y, levels.data(), 100);
        }
        image.resetVisited();
        // width * height / 2 random steps, roughly half setting a mark and half writing BLACK or
        // WHITE, so marks and colour writes interleave.
        for (int i = 0; i < width * height / 2; ++i) {
            const int x = std::uniform_int_distribution<int>(0, width - 1)(random);
            const int y = std::uniform_int_distribution<int>(0, height - 1)(random);
            if (coin(random)) {
                image.setVisited(x, y);
                marks[at(x, y)] = 1;
            } else {
                colours[at(x, y)] = coin(random) ? BLACK : WHITE;
                image.setPixel(x, y, colours[at(x, y)]);
            }
        }
        const auto expectSame = [&](const std::string& what) {
            std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
            for (int y = 0; y < height; ++y) {
                image.getGrayRow(y, row.data());
                for (int x = 0; x < width; ++x) {
                    const std::string where = what + " " + std::to_string(width) + ": " +
                                              std::to_string(x) + "," + std::to_string(y);
                    ASSERT_EQ(image.getPixel(x, y), colours[at(x, y)]) << where;
                    ASSERT_EQ(image.isVisited(x, y), marks[at(x, y)]) << where;
                    ASSERT_EQ(row[static_cast<std::size_t>(x)],
                              Image::grayLevelOf(colours[at(x, y)]))
                        << where;
                    // The reference edge rule is a direct neighbour that is not BLACK, or a pixel
                    // on the border; the pixel's own colour is never consulted.
                    const bool edge =
                        plainColour(x + 1, y) != BLACK || plainColour(x, y + 1) != BLACK ||
                        plainColour(x - 1, y) != BLACK || plainColour(x, y - 1) != BLACK ||
                        x + 1 >= width || y + 1 >= height || x == 0 || y == 0;
                    ASSERT_EQ(image.isEdgePixel(x, y), edge) << where;
                    ASSERT_EQ(image.isEdgePixel(Point(x, y)), edge) << where;
                }
            }
        };
        expectSame("bits");
        // An ASSERT inside the lambda only leaves the lambda, so the test returns here after the
        // first mismatch instead of running on.
        if (HasFatalFailure()) {
            return;
        }
        // Giving the last pixel a colour other than BLACK and WHITE moves the image to full
        // colours. Every query, marks included, is then checked again.
        colours[at(width - 1, height - 1)] = 0x123456;
        image.setPixel(width - 1, height - 1, 0x123456);
        expectSame("colours");
        if (HasFatalFailure()) {
            return;
        }
    }
}

// The vectorizer's search for the next region: the first BLACK pixel without a mark in
// row-major order from a starting pixel, as a pixel-by-pixel search finds it.
TEST(ImageTest, FindsTheFirstUnmarkedBlackPixelAsThePlainSearch) {
    // Seed 9. Black pixels are sparse, and about 1 - 0.97 * 0.97 = 5.9 % of pixels get marked,
    // which leaves long runs the search has to skip.
    std::mt19937 random(9);
    for (const auto& [width, height, colour] : std::vector<std::tuple<int, int, bool>>{
             {1, 9, false}, {64, 3, false}, {70, 4, false}, {129, 3, false}, {70, 4, true}}) {
        std::bernoulli_distribution sparse(0.03);
        std::unique_ptr<Image> image;
        if (colour) {
            image = std::make_unique<Image>(paintedBitmap(
                width, height, [&](int, int) { return sparse(random) ? BLACK : gray(90); }));
        } else {
            image = blackWhiteImage(width, height, [&](int, int) { return sparse(random); });
        }
        image->resetVisited();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (sparse(random) || sparse(random)) {
                    image->setVisited(x, y);
                }
            }
        }
        // startY reaches height, one row past the last, where the search must find nothing.
        for (int startY = 0; startY <= height; ++startY) {
            for (int startX = 0; startX < width; ++startX) {
                std::optional<std::pair<int, int>> expected;
                // The reference walks row-major indexes from startY * width + startX to the end
                // and stops at the first BLACK pixel without a mark.
                for (int i = startY * width + startX; i < width * height && !expected; ++i) {
                    if (image->getPixel(i % width, i / width) == BLACK &&
                        !image->isVisited(i % width, i / width)) {
                        expected = std::make_pair(i % width, i / width);
                    }
                }
                int x = startX;
                int y = startY;
                // findUnvisitedBlack takes x and y by reference as the start and, on success,
                // leaves the found pixel in them.
                const bool found = image->findUnvisitedBlack(x, y);
                ASSERT_EQ(found, expected.has_value()) << width << ": " << startX << "," << startY;
                if (found) {
                    ASSERT_EQ(std::make_pair(x, y), *expected)
                        << width << ": " << startX << "," << startY;
                }
            }
        }
    }
}

// The threshold straight into bits, for every way an image keeps its pixels: the dark bits
// must be those of the grey levels at or below the threshold, and nothing past the row.
// Pictures of every kind of colour source, 131 pixels wide (rows end inside a word): a
// bitmap, a mapped bitmap, a written one, a blank one with bits, and grey bitmaps shown
// through a table that is not even monotonic (grey pictures take shortcuts), one of them
// with a single coloured pixel in its last row (which must not take them).
std::vector<std::pair<std::string, std::unique_ptr<Image>>> picturesOfEveryKind() {
    // Seed 17. Every picture is 131 pixels wide and 3 high, so each row needs three 64-bit words,
    // the last of them holding 3 pixels.
    std::mt19937 random(17);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    std::uniform_int_distribution<int> anyLevel(0, 255);
    const int width = 131;
    const auto picture = [&] {
        return paintedBitmap(width, 3, [&](int, int) { return colour(random); });
    };
    std::vector<std::pair<std::string, std::unique_ptr<Image>>> images;
    images.emplace_back("bitmap", std::make_unique<Image>(picture()));
    images.emplace_back("mapped", std::make_unique<Image>(picture()));
    std::array<std::uint8_t, 256> table{};
    for (std::size_t level = 0; level < table.size(); ++level) {
        // This table runs downwards: level 0 maps to 255 and level 255 to 128.
        table[level] = static_cast<std::uint8_t>(255 - level / 2);
    }
    images.back().second->mapChannels(table);
    images.emplace_back("written", std::make_unique<Image>(picture()));
    images.back().second->setPixel(5, 1, 0x102030);
    // A blank image holding bits, BLACK where x * y % 3 == 1.
    images.emplace_back("blank",
                        blackWhiteImage(width, 3, [&](int x, int y) { return (x * y) % 3 == 1; }));
    std::array<std::uint8_t, 256> shuffled{};
    for (std::uint8_t& entry : shuffled) {
        // The entries are random, so grey levels after mapping keep no order.
        entry = static_cast<std::uint8_t>(anyLevel(random));
    }
    images.emplace_back("grey", std::make_unique<Image>(paintedBitmap(
                                    width, 3, [&](int, int) { return gray(anyLevel(random)); })));
    // Mostly white, as screens are: whole blocks of white and blocks with one other pixel.
    std::bernoulli_distribution speck(0.04);
    // About 4 % of the pixels take a random level and the rest are 255.
    images.emplace_back("white screen",
                        std::make_unique<Image>(paintedBitmap(width, 3, [&](int, int) {
                            return gray(speck(random) ? anyLevel(random) : 255);
                        })));
    for (bool oneColoured : {false, true}) {
        auto bitmap = paintedBitmap(width, 3, [&](int x, int y) {
            // The one coloured pixel is the last pixel of the last row, so a grey check has to
            // read to the very end to notice it.
            return oneColoured && x == width - 1 && y == 2 ? 0x203040 : gray(anyLevel(random));
        });
        auto image = std::make_unique<Image>(std::move(bitmap));
        image->mapChannels(shuffled);
        images.emplace_back(oneColoured ? "mapped, one colour" : "mapped grey", std::move(image));
    }
    return images;
}

// countGrayLevels must give, for each of the 256 levels, the number of pixels whose getGrayLevel
// is that level.
TEST(ImageTest, GreyLevelCountsMatchThePixels) {
    for (const auto& [what, image] : picturesOfEveryKind()) {
        std::array<std::int64_t, 256> expected{};
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                ++expected[static_cast<std::size_t>(image->getGrayLevel(x, y))];
            }
        }
        EXPECT_EQ(image->countGrayLevels(), expected) << what;
    }
}

// Grey pictures read one channel per pixel, so a single pixel with one channel off, at any
// place of the eight-pixel blocks the check reads at once or in the row's tail, must make
// the picture count as coloured.
TEST(ImageTest, OnePixelOutOfGreyAnywhereIsSeen) {
    // 19 pixels make two blocks of 8 plus a tail of 3, so the odd pixel visits every block
    // position and the tail.
    const int width = 19;
    for (int x = 0; x < width; ++x) {
        for (int channel = 0; channel < 3; ++channel) {
            // Grey 100 with one channel at 255: level 152, which no single channel shows.
            const std::uint32_t odd = gray(100) | (std::uint32_t{0xFF} << (8 * channel));
            Image image(paintedBitmap(
                width, 2, [&](int px, int py) { return px == x && py == 1 ? odd : gray(100); }));
            // Exactly one pixel at 152 means the odd pixel was counted from all three channels,
            // not from one.
            EXPECT_EQ(image.countGrayLevels()[152], 1) << x << ", channel " << channel;
            std::vector<std::uint8_t> row(width);
            image.getGrayRow(1, row.data());
            // The grey row must also take all three channels of that pixel into account.
            EXPECT_EQ(row[static_cast<std::size_t>(x)], 152) << x << ", channel " << channel;
        }
    }
}

// Grey rows are compared sixteen pixels at a time: widths around those blocks and the
// words, plain and through an order-keeping table (as the stretch's), every threshold.
TEST(ImageTest, GreyDarkRowsAtEveryWidthAndThreshold) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> anyLevel(0, 255);
    std::array<std::uint8_t, 256> stretch{};
    for (std::size_t level = 0; level < stretch.size(); ++level) {
        // This table keeps order: level * 3 / 2, capped at 255, so 100 maps to 150 and every level
        // from 170 up maps to 255.
        stretch[level] = static_cast<std::uint8_t>(std::min<std::size_t>(255, level * 3 / 2));
    }
    // Widths sit around the 16-pixel blocks (15, 16, 17) and the 64-bit words (63, 64), with 100
    // and 131 ending inside a word.
    for (int width : {1, 15, 16, 17, 63, 64, 100, 131}) {
        for (bool stretched : {false, true}) {
            Image image(paintedBitmap(width, 1, [&](int, int) { return gray(anyLevel(random)); }));
            if (stretched) {
                image.mapChannels(stretch);
            }
            // Threshold -1 leaves no pixel dark, and 255 makes every pixel dark.
            for (int threshold = -1; threshold <= 255; ++threshold) {
                // The words start with every bit set, so a bit left unwritten in the row's words
                // reads as dark and fails unless it should be.
                std::vector<std::uint64_t> words(3, ~std::uint64_t{0});
                image.getDarkRow(0, threshold, words.data());
                // The row's words only: the bits past its end in its last word are clear.
                for (int x = 0; x < (width + 63) / 64 * 64; ++x) {
                    const bool dark = x < width && image.getGrayLevel(x, 0) <= threshold;
                    // Pixel x sits in word x / 64 at bit x % 64, lowest bit first, and a set bit
                    // means dark.
                    ASSERT_EQ((words[static_cast<std::size_t>(x / 64)] >> (x % 64)) & 1,
                              dark ? 1u : 0u)
                        << "width " << width << (stretched ? " stretched" : "") << ", threshold "
                        << threshold << ": " << x;
                }
            }
        }
    }
}

TEST(ImageTest, DarkRowIsTheGreyRowAtTheThreshold) {
    const int width = 131;
    const auto images = picturesOfEveryKind();
    for (const auto& [what, image] : images) {
        for (int threshold : {-1, 0, 1, 77, 128, 254, 255}) {
            for (int y = 0; y < image->getHeight(); ++y) {
                std::vector<std::uint64_t> words(3, ~std::uint64_t{0});
                image->getDarkRow(y, threshold, words.data());
                // All 192 bits of the three words are checked, so bits 131 to 191 of the last word
                // must be clear.
                for (int x = 0; x < 192; ++x) {
                    const bool dark = x < width && image->getGrayLevel(x, y) <= threshold;
                    ASSERT_EQ((words[static_cast<std::size_t>(x / 64)] >> (x % 64)) & 1,
                              dark ? 1u : 0u)
                        << what << " " << threshold << ": " << x << "," << y;
                }
                Image target(width, 1);
                // setRowBits turns the words into the pixels of a blank row: a set bit gives BLACK
                // and a clear bit WHITE.
                target.setRowBits(0, words.data());
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(target.getPixel(x, 0),
                              image->getGrayLevel(x, y) <= threshold ? BLACK : WHITE)
                        << what << " " << threshold << ": " << x << "," << y;
                }
            }
        }
    }
}

// setPixel changes what the image reads but not its bitmap, so the copy built from the bitmap
// shows (1,1) as gray(40) again.
TEST(ImageTest, CopyIsRebuiltFromTheBitmap) {
    Image image(paintedBitmap(3, 2, [](int x, int) { return gray(40 * x); }));
    image.setPixel(1, 1, 0xABCDEF);
    EXPECT_EQ(image.getPixel(1, 1), 0xABCDEFu);
    const auto copy = image.getCopy();
    ASSERT_EQ(copy->getWidth(), 3);
    ASSERT_EQ(copy->getHeight(), 2);
    EXPECT_EQ(copy->getPixel(1, 1), gray(40));
    EXPECT_EQ(copy->getPixel(2, 0), gray(80));
    EXPECT_EQ(image.getBitmap()->getColor(1, 1), gray(40));

    // A blank image copies to a blank image of the same size, WHITE everywhere.
    const auto blankCopy = Image(2, 2).getCopy();
    EXPECT_EQ(blankCopy->getWidth(), 2);
    EXPECT_EQ(blankCopy->getPixel(1, 1), WHITE);
}

// Applies the table to the red, green and blue bytes of a 0xRRGGBB colour separately.
std::uint32_t mapped(const std::array<std::uint8_t, 256>& table, std::uint32_t color) {
    return (static_cast<std::uint32_t>(table[(color >> 16) & 0xFF]) << 16) |
           (static_cast<std::uint32_t>(table[(color >> 8) & 0xFF]) << 8) | table[color & 0xFF];
}

TEST(ImageTest, ChannelMappingActsAsSetPixelOnEveryPixel) {
    std::array<std::uint8_t, 256> invert{};
    std::array<std::uint8_t, 256> halve{};
    for (int level = 0; level < 256; ++level) {
        invert[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(255 - level);
        halve[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(level / 2);
    }
    auto original = [](int x, int y) { return 0x0A1B2Cu * static_cast<std::uint32_t>(x + 3 * y); };
    Image image(paintedBitmap(4, 3, original));
    const auto before = image.getCopy();
    image.mapChannels(invert);
    const auto between = image.getCopy();
    image.setPixel(1, 1, 0x102030);
    image.mapChannels(halve);
    image.mapChannels(invert);
    std::vector<std::uint8_t> row(4);
    for (int y = 0; y < 3; ++y) {
        image.getGrayRow(y, row.data());
        for (int x = 0; x < 4; ++x) {
            // Each pixel must equal its starting colour passed through every later mapping. The
            // written pixel starts at 0x102030 before halve and invert, and the others start at
            // the inverted original.
            const std::uint32_t start =
                x == 1 && y == 1 ? 0x102030 : mapped(invert, original(x, y));
            const std::uint32_t expected = mapped(invert, mapped(halve, start));
            EXPECT_EQ(image.getPixel(x, y), expected) << x << "," << y;
            EXPECT_EQ(row[static_cast<std::size_t>(x)], Image::grayLevelOf(expected));
            // Copies are rebuilt from the bitmap, whenever they were taken.
            EXPECT_EQ(before->getPixel(x, y), original(x, y));
            // between was taken after the first inversion yet shows the original, so a mapping
            // does not reach the bitmap.
            EXPECT_EQ(between->getPixel(x, y), original(x, y));
        }
    }
    // Mapping a copy leaves the image it came from alone.
    between->mapChannels(halve);
    // A copy's own mapping shows only in that copy; before still reads the original.
    EXPECT_EQ(between->getPixel(2, 2), mapped(halve, original(2, 2)));
    EXPECT_EQ(before->getPixel(2, 2), original(2, 2));

    // On a blank image BLACK halves to 0, and the untouched WHITE becomes 0x7F in each channel.
    Image blank(2, 1);
    blank.setPixel(0, 0, BLACK);
    blank.mapChannels(halve);
    EXPECT_EQ(blank.getPixel(0, 0), 0u);
    EXPECT_EQ(blank.getPixel(1, 0), 0x7F7F7Fu);
}

}  // namespace
}  // namespace vorlinde
