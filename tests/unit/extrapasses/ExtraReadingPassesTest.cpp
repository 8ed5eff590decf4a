#include "core/ExtraReadingPasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Barcode1DReader.h"
#include "image/Image.h"
#include "support/BmpFile.h"
#include "support/PictureRenderer.h"
#include "support/ZintEncoder.h"

namespace vorlinde::test {
namespace {

// One symbol of each symbology, with the data our reader gives for it when every
// symbology is enabled (UPC-A then reads as EAN-13).
struct Sample {
    int zintType;
    std::string data;
    std::int32_t symbology;
    std::string text;
};

const std::vector<Sample>& samples() {
    static const std::vector<Sample> all = {
        {ZintEncoder::CODE128, "VL-2026/A7", CODE128, "VL-2026/A7"},
        {ZintEncoder::EAN13, "1234567", EAN8, "12345670"},
        {ZintEncoder::EAN13, "590123412345", EAN13, "5901234123457"},
        {ZintEncoder::UPCA, "03600029145", EAN13, "0036000291452"},
        {ZintEncoder::UPCE, "0123456", UPCE, "01234565"},
        {ZintEncoder::CODE39, "CODE-39", CODE39, "CODE-39"},
        {ZintEncoder::INTERLEAVED25, "12345678", INTERLEAVED25, "12345678"},
        {ZintEncoder::IDENTCODE, "12345678901", IDENTCODE, "123456789016"},
        {ZintEncoder::CODE128, "a|b{c}~d", CODE128, "a|b{c}~d"},
        {ZintEncoder::GS1_128, "[10]ab-12[21]x9", CODE128,
         "10ab-12\x1d"
         "21x9"},
    };
    return all;
}

// zint's module strings, asked for once per symbol.
const std::string& modulesOf(const Sample& sample) {
    static std::map<std::string, std::string> cache;
    const std::string key = std::to_string(sample.zintType) + ":" + sample.data;
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, ZintEncoder::moduleString(sample.zintType, sample.data)).first;
    }
    return found->second;
}

int moduleCount(const std::string& modules) {
    int total = 0;
    for (char digit : modules) {
        total += digit - '0';
    }
    return total;
}

// A picture of the symbol with a quiet zone of ten modules; with `clutter`, lines of
// text-like glyphs above (in the rows 4 to 14) and below and a table beside it.
PictureRenderer symbolPicture(const Sample& sample, double module, double left, double top,
                              bool clutter) {
    const std::string& modules = modulesOf(sample);
    const double symbolWidth = moduleCount(modules) * module;
    const double barHeight = 20 + 15 * module;
    const int width = static_cast<int>(left + symbolWidth + (clutter ? 140 : left));
    const int height = static_cast<int>(top + barHeight + (clutter ? 45 : top));
    PictureRenderer renderer(width, height);
    renderer.drawModules(modules, left, top, module, barHeight);
    if (clutter) {
        renderer.drawTextLine(4, 4, static_cast<int>(width / 11), 10, 5);
        renderer.drawTextLine(4, top + barHeight + 20, static_cast<int>(width / 14), 14, 6);
        const double tableLeft = left + symbolWidth + 10 * module + 20;
        for (int row = 0; row <= 3; ++row) {
            renderer.fillRectangle(tableLeft, top + row * 12, 90, 1);
        }
        for (int column = 0; column <= 3; ++column) {
            renderer.fillRectangle(tableLeft + column * 30, top, 1, 36);
        }
    }
    return renderer;
}

BarcodeDataArray scanWith(const Image& image, bool extraPasses, bool* stretchAfter = nullptr) {
    Barcode1DReader reader;
    reader.setSymbologies(ALL_SYMBOLOGIES);
    reader.setExtraPasses(extraPasses);
    BarcodeDataArray results = reader.scan(image);
    if (stretchAfter) {
        *stretchAfter = reader.getContrastStretch();
    }
    return results;
}

// The ordinary passes read nothing in the picture; with the extra passes the reader gives
// the sample's text alone.
void expectReadOnlyByTheExtraPasses(const Image& image, const Sample& sample) {
    EXPECT_TRUE(scanWith(image, false).empty());
    const BarcodeDataArray results = scanWith(image, true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getText(), sample.text);
    EXPECT_EQ(results[0].getSymbology(), sample.symbology);
}

// The picture as a camera out of focus sees it: blurred along the rows by two pixels,
// printed grey on grey paper, with sensor noise drawn from `seed`.
void photographOutOfFocus(PictureRenderer& renderer, std::uint32_t seed) {
    renderer.blurRows(2);
    renderer.squeezeContrast(40, 110);
    renderer.addNoise(1.5, seed);
}

void expectSameResults(const BarcodeDataArray& actual, const BarcodeDataArray& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].getText(), expected[i].getText()) << i;
        EXPECT_EQ(actual[i].getData(), expected[i].getData()) << i;
        EXPECT_EQ(actual[i].getSymbologyIdentifier(), expected[i].getSymbologyIdentifier()) << i;
        EXPECT_EQ(actual[i].getSymbology(), expected[i].getSymbology()) << i;
        EXPECT_EQ(actual[i].getX(), expected[i].getX()) << i;
        EXPECT_EQ(actual[i].getY(), expected[i].getY()) << i;
    }
}

// Wherever the two ordinary passes read something, the reader with its extra passes gives
// exactly their result (and leaves the contrast setting as they did); where they read
// nothing, the extra passes read the right text or nothing, never a wrong one. Every
// symbology at whole and fractional module widths, alone and amid clutter, upright and
// turned by a quarter.
TEST(ExtraReadingPassesTest, OrdinaryResultsStayWhereverTheTwoPassesRead) {
    int ordinaryReads = 0;
    int extraReads = 0;
    int pictures = 0;
    for (const Sample& sample : samples()) {
        for (double module : {1.0, 1.25, 1.5, 2.0, 2.5}) {
            for (int layout = 0; layout < 3; ++layout) {
                SCOPED_TRACE(sample.data + " at " + std::to_string(module) + " layout " +
                             std::to_string(layout));
                PictureRenderer renderer = symbolPicture(sample, module, 10 * module + 3.4,
                                                         layout == 0 ? 6.6 : 22.6, layout != 0);
                if (layout == 2) {
                    renderer.rotate90();
                }
                const Image image = renderer.toImage();
                bool strictStretch = false;
                bool defaultStretch = false;
                const BarcodeDataArray strict = scanWith(image, false, &strictStretch);
                const BarcodeDataArray extended = scanWith(image, true, &defaultStretch);
                EXPECT_EQ(defaultStretch, strictStretch);
                ++pictures;
                if (!strict.empty()) {
                    ++ordinaryReads;
                    expectSameResults(extended, strict);
                    continue;
                }
                for (const BarcodeData& result : extended) {
                    EXPECT_EQ(result.getData(), sample.text);
                    EXPECT_EQ(result.getSymbology(), sample.symbology);
                }
                extraReads += extended.empty() ? 0 : 1;
            }
        }
    }
    std::cout << pictures << " pictures: " << ordinaryReads << " read by the two passes, "
              << extraReads << " more by the extra passes\n";
    EXPECT_GT(ordinaryReads, pictures / 2) << "the comparison needs pictures the passes read";
}

// Screen-like pictures without a barcode: text in two sizes, a table, a ruler and a bar
// chart. Rulers and charts are rows of even bars, so they reach the parsers.
TEST(ExtraReadingPassesTest, ScreensWithoutBarcodesReadNothing) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        PictureRenderer renderer(640, 360);
        for (int line = 0; line < 9; ++line) {
            const double size = (line + seed) % 3 == 0 ? 18 : 10;
            renderer.drawTextLine(12, 10 + line * 30, static_cast<int>(400 / size), size,
                                  seed * 31 + line);
        }
        for (int row = 0; row <= 5; ++row) {
            renderer.fillRectangle(440, 40 + row * 20, 180, 1);
        }
        for (int column = 0; column <= 4; ++column) {
            renderer.fillRectangle(440 + column * 45, 40, 1, 100);
        }
        for (int tick = 0; tick < 75; ++tick) {
            const double length = tick % 10 == 0 ? 14 : tick % 5 == 0 ? 10 : 6;
            renderer.fillRectangle(12 + tick * (5.0 + seed * 0.5), 330, 1, length);
        }
        for (int bar = 0; bar < 14; ++bar) {
            const double barHeight = 10 + (bar * 37 + seed * 11) % 70;
            renderer.fillRectangle(440 + bar * 12.5, 250 - barHeight, 8, barHeight,
                                   (bar * 40) % 120);
        }
        if (seed == 3) {
            renderer.squeezeContrast(60, 235);
        }
        if (seed == 4) {
            photographOutOfFocus(renderer, seed);
        }
        EXPECT_TRUE(scanWith(renderer.toImage(), true).empty());
    }
}

// Each extra pass maps the position back to the caller's picture: the top-left of the
// first bar, within a pixel or two (the enlarged pass reports the first bar's top-left
// pixel found in the enlarged picture, the scan lines the first line that read the symbol).
TEST(ExtraReadingPassesTest, EachPassReportsPositionsInTheCallersPicture) {
    const Sample& sample = samples()[0];
    const double left = 37.6;
    const double top = 21.2;
    const ExtraReadingPasses passes(ALL_SYMBOLOGIES);
    struct Case {
        const char* pass;
        double module;
        bool large;
    };
    for (const Case& c : {Case{"enlarged", 1.25, false}, Case{"enlarged", 1.5, true},
                          Case{"lines", 1.25, false}, Case{"lines", 1.5, true}}) {
        SCOPED_TRACE(std::string(c.pass) + " " + std::to_string(c.module));
        PictureRenderer renderer = symbolPicture(sample, c.module, left, top, true);
        if (c.large) {
            // Past the size for small pictures: enlarged twice, lines three pixels apart.
            PictureRenderer screen(900, 400);
            screen.drawModules(modulesOf(sample), left, top, c.module, 40);
            screen.drawTextLine(10, 100, 60, 12, 9);
            renderer = screen;
        }
        const Image image = renderer.toImage();
        ASSERT_EQ(renderer.width() * renderer.height() > ExtraReadingPasses::SMALL_PICTURE_PIXELS,
                  c.large);
        const BarcodeDataArray results = std::string(c.pass) == "enlarged"
                                             ? passes.scanEnlarged(image)
                                             : passes.scanLines(image);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getData(), sample.text);
        EXPECT_NEAR(results[0].getX(), left, 1.5);
        EXPECT_NEAR(results[0].getY(), top, c.large ? 4 : 2);
    }
}

// Where the ordinary passes found no group of bars at all, a picture is read along its scan
// lines alone (a screen's lines three times as far apart): a symbol blurred past their bars
// still reads, with the position the lines give, and text never pays for an enlargement.
TEST(ExtraReadingPassesTest, PicturesWithoutCandidatesAreReadAlongTheirLines) {
    const Sample& sample = samples()[0];
    const double left = 37.6;
    const double top = 21.2;
    const ExtraReadingPasses passes(ALL_SYMBOLOGIES);
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "screen" : "selection");
        PictureRenderer renderer = symbolPicture(sample, 1.25, left, top, true);
        if (large) {
            PictureRenderer screen(900, 400);
            screen.drawModules(modulesOf(sample), left, top, 1.5, 40);
            screen.drawTextLine(10, 100, 60, 12, 9);
            renderer = screen;
        }
        const Image image = renderer.toImage();
        const BarcodeDataArray results = passes.scan(image, false);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getData(), sample.text);
        EXPECT_NEAR(results[0].getX(), left, 1.5);
        EXPECT_NEAR(results[0].getY(), top, large ? ExtraReadingPasses::SPARSE_LINE_STEP : 2);
    }
}

// On a screen-sized picture the scan lines mark the region of a symbol (long runs of bars
// on several lines), and the region, cut out and read enlarged, reports its position in
// the whole picture. Text and a table beside it mark nothing.
TEST(ExtraReadingPassesTest, RegionsOfLongRunsAreReadEnlargedInPlace) {
    const Sample& sample = samples()[2];  // EAN-13
    const double left = 411.3;
    const double top = 233.8;
    PictureRenderer screen(960, 540);
    screen.drawModules(modulesOf(sample), left, top, 1.25, 45);
    for (int line = 0; line < 6; ++line) {
        screen.drawTextLine(20, 20 + line * 30, 70, line % 2 == 0 ? 12 : 18, 40 + line);
    }
    for (int row = 0; row <= 5; ++row) {
        screen.fillRectangle(40, 320 + row * 25, 300, 1);
    }
    for (int column = 0; column <= 6; ++column) {
        screen.fillRectangle(40 + column * 50, 320, 1, 125);
    }
    const Image image = screen.toImage();
    const ExtraReadingPasses passes(ALL_SYMBOLOGIES);
    std::vector<ExtraReadingPasses::Region> regions;
    passes.scanLines(image, &regions);
    ASSERT_EQ(regions.size(), 1u);
    const ExtraReadingPasses::Region& region = regions[0];
    EXPECT_LT(region.left, left - 10);
    EXPECT_GT(region.right, left + 95 * 1.25 + 10);
    EXPECT_LE(region.top, top);
    EXPECT_GE(region.bottom, top + 45);
    const BarcodeDataArray results = passes.scanRegions(image, regions);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getData(), sample.text);
    EXPECT_NEAR(results[0].getX(), left, 1.5);
    EXPECT_NEAR(results[0].getY(), top, 1.5);

    // A picture drawn pixel by pixel, without a bitmap to copy rows from, reads the same.
    Image drawn(image.getWidth(), image.getHeight());
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            drawn.setPixel(x, y, image.getPixel(x, y));
        }
    }
    const BarcodeDataArray drawnResults = passes.scanRegions(drawn, regions);
    ASSERT_EQ(drawnResults.size(), 1u);
    EXPECT_EQ(drawnResults[0].getData(), sample.text);
    EXPECT_EQ(drawnResults[0].getX(), results[0].getX());
    EXPECT_EQ(drawnResults[0].getY(), results[0].getY());
}

// Symbols as screens show them after zooming by 125 or 150 per cent, JPEG compression or a
// turn of 3 degrees, made with zint and ImageMagick (see scripts/hard-set.sh) and kept as
// small fixtures: the two ordinary passes read none of them, the extra passes read each.
// Switched off, the reader gives the ordinary (empty) result; on is the default.
TEST(ExtraReadingPassesTest, HardFixturesReadOnlyWithTheExtraPasses) {
    struct Case {
        const char* file;
        std::int32_t symbology;
        const char* text;
        int x;
        int y;
    };
    // Positions as the extra passes report them: for a turned symbol read along scan lines,
    // the first line that read it.
    const Case cases[] = {
        {"code128-125-bilinear-turned3.bmp", CODE128, "VL-2026/A7", 16, 23},
        {"code39-125-bilinear.bmp", CODE39, "CODE-39 AB", 12, 5},
        {"code39-150-lanczos.bmp", CODE39, "CODE-39 AB", 15, 6},
        {"ean13-125-lanczos-turned-3.bmp", EAN13, "5901234123457", 27, 12},
        {"ean8-125-bicubic.bmp", EAN8, "12345670", 21, 5},
        {"i25-125-lanczos-jpeg70.bmp", INTERLEAVED25, "12345678", 12, 5},
        {"upce-125-bicubic-jpeg70.bmp", UPCE, "01234565", 24, 4},
        // A few of its lines also read 06313212, which passes the check digit too: the lines
        // over one symbol give one text, the one most of them read.
        {"upce-125-lanczos-turned3.bmp", UPCE, "06543217", 28, 10},
    };
    EXPECT_TRUE(Barcode1DReader().getExtraPasses());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Image image(std::make_unique<Bitmap>(
            BmpFile::read(std::string(VORLINDE_SOURCE_DIR "/tests/fixtures/hard/") + c.file)));
        bool strictStretch = false;
        bool defaultStretch = false;
        EXPECT_TRUE(scanWith(image, false, &strictStretch).empty());
        const BarcodeDataArray results = scanWith(image, true, &defaultStretch);
        EXPECT_TRUE(strictStretch && defaultStretch) << "both ran the second pass";
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getData(), c.text);
        EXPECT_EQ(results[0].getSymbology(), c.symbology);
        EXPECT_NEAR(results[0].getX(), c.x, 2);
        EXPECT_NEAR(results[0].getY(), c.y, 2);
    }
}

// The symbol's bars 50 pixels tall with every edge moved to the nearest pixel boundary, as
// PDF viewers draw them.
void drawSnapped(PictureRenderer& renderer, const std::string& modules, double left, double top,
                 double module, double height = 50) {
    double edge = left;
    bool bar = true;
    for (char digit : modules) {
        const double next = edge + (digit - '0') * module;
        if (bar) {
            renderer.fillRectangle(std::round(edge), top, std::round(next) - std::round(edge),
                                   height);
        }
        edge = next;
        bar = !bar;
    }
}

// EAN/UPC symbols as a PDF viewer draws them: every edge snapped to a whole pixel at 1.5 and
// 2.19 pixels per module, so that equal elements measure 1, 2 or 3 pixels. The two ordinary
// passes hold each symbol to the module its guards show and read none of these; the extra
// passes read each character on its own and read them all, on their own and on a page of
// text, where a four-module space measured seven pixels beside one-pixel bars also looks
// like a quiet zone to the scan lines.
TEST(ExtraReadingPassesTest, SymbolsWithEdgesSnappedToPixelsReadCharacterByCharacter) {
    struct Case {
        std::size_t sample;
        double module;
    };
    // EAN-13 at both, UPC-E at 2.19 (at 1.5 its guards happen to snap evenly).
    for (const Case c : {Case{2, 1.5}, Case{2, 2.19}, Case{4, 2.19}}) {
        const Sample& sample = samples()[c.sample];
        for (bool onPage : {false, true}) {
            SCOPED_TRACE(sample.data + " at " + std::to_string(c.module) +
                         (onPage ? " on a page" : ""));
            PictureRenderer renderer(onPage ? 900 : 260, onPage ? 420 : 90);
            drawSnapped(renderer, modulesOf(sample), onPage ? 300.3 : 20.3, 30, c.module);
            if (onPage) {
                for (int line = 0; line < 8; ++line) {
                    renderer.drawTextLine(20, 120 + line * 34, 70, line % 3 == 0 ? 16 : 11,
                                          70 + line);
                }
            }
            expectReadOnlyByTheExtraPasses(renderer.toImage(), sample);
        }
    }
}

// A page with symbols the ordinary passes read and others they find the bars of but cannot
// read (EAN-13 and UPC-E snapped to pixels, as above): the reader gives the ordinary
// passes' results first and unchanged, then each other symbol once. Switched off, the extra
// passes add nothing.
TEST(ExtraReadingPassesTest, OtherSymbolsOfAPictureFollowTheOrdinaryResults) {
    PictureRenderer page(1100, 380);
    page.drawModules(modulesOf(samples()[0]), 40.3, 30.4, 2, 50);    // Code 128
    page.drawModules(modulesOf(samples()[5]), 520.6, 30.4, 2, 50);   // Code 39
    drawSnapped(page, modulesOf(samples()[2]), 60.3, 200.2, 1.5);    // EAN-13
    drawSnapped(page, modulesOf(samples()[4]), 300.3, 200.2, 2.19);  // UPC-E
    for (int line = 0; line < 3; ++line) {
        page.drawTextLine(20, 290 + line * 28, 90, line == 1 ? 16 : 11, 90 + line);
    }
    const Image image = page.toImage();
    const BarcodeDataArray strict = scanWith(image, false);
    ASSERT_EQ(strict.size(), 2u);
    const BarcodeDataArray extended = scanWith(image, true);
    ASSERT_EQ(extended.size(), 4u);
    expectSameResults(BarcodeDataArray(extended.begin(), extended.begin() + 2), strict);
    std::set<std::string> others;
    for (std::size_t i = 2; i < extended.size(); ++i) {
        others.insert(extended[i].getText());
        EXPECT_GT(extended[i].getY(), 190) << extended[i].getText();
    }
    EXPECT_EQ(others, (std::set<std::string>{samples()[2].text, samples()[4].text}));
}

// A screen full of symbols the ordinary passes cannot read, beside one they read: six
// EAN-13 snapped to pixels, whose regions together cover more than an eighth of the screen.
// Every one of them is read once, after the ordinary result.
TEST(ExtraReadingPassesTest, EverySymbolOfAFullScreenIsRead) {
    PictureRenderer screen(1920, 1080);
    screen.drawModules(modulesOf(samples()[0]), 40.3, 30.4, 2, 50);  // Code 128
    std::set<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        const std::string data = "59012341234" + std::to_string(i);
        const std::string modules = ZintEncoder::moduleString(ZintEncoder::EAN13, data);
        drawSnapped(screen, modules, 60.3 + (i % 3) * 600, 300.2 + (i / 3) * 300, 2.19, 90);
        expected.insert(data);
    }
    for (int line = 0; line < 4; ++line) {
        screen.drawTextLine(20, 900 + line * 34, 150, line % 3 == 0 ? 16 : 11, 40 + line);
    }
    const BarcodeDataArray results = scanWith(screen.toImage(), true);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results[0].getText(), samples()[0].text);
    std::set<std::string> others;
    for (std::size_t i = 1; i < results.size(); ++i) {
        EXPECT_TRUE(others.insert(results[i].getText().substr(0, 12)).second)
            << results[i].getText() << " twice";
    }
    EXPECT_EQ(others, expected);
}

// Photographs out of focus: three pixels per module blurred with a standard deviation of two
// pixels, grey on grey with sensor noise. The narrow elements drown in their neighbours for
// both ordinary passes and for the crossings of the scan lines; the slope's peaks read them.
TEST(ExtraReadingPassesTest, BlurredPhotographsReadByTheSlopesPeaks) {
    for (std::size_t index : {1u, 2u, 3u, 5u, 6u}) {
        const Sample& sample = samples()[index];
        SCOPED_TRACE(sample.text);
        const std::string& modules = modulesOf(sample);
        constexpr double module = 3;
        PictureRenderer renderer(static_cast<int>((moduleCount(modules) + 40) * module), 80);
        renderer.drawModules(modules, 20 * module + 0.3, 10, module, 60);
        photographOutOfFocus(renderer, 7);
        expectReadOnlyByTheExtraPasses(renderer.toImage(), sample);
    }
}

// A text the slope's peaks read on a few lines among the many that crossed the same bars
// and read nothing is no reading of the symbol: glare or a crease turned a few lines into
// another symbol's bars. Here a label whose check character is damaged (every line across
// it fails) carries another symbol over four of its rows, blurred alike.
TEST(ExtraReadingPassesTest, BlurredTextsOfAFewLinesAmongManyAreLeftOut) {
    std::string damaged = modulesOf(samples()[2]);
    ASSERT_EQ(damaged.size(), 59u);
    damaged.replace(52, 4, "3211");  // the check digit 7 printed as 0
    const std::string other = ZintEncoder::moduleString(ZintEncoder::EAN13, "400638133393");
    constexpr double module = 3;
    PictureRenderer renderer(static_cast<int>(135 * module), 90);
    renderer.drawModules(damaged, 20 * module + 0.3, 10, module, 60);
    renderer.drawModules(other, 20 * module + 0.3, 70, module, 4);
    photographOutOfFocus(renderer, 7);
    EXPECT_TRUE(scanWith(renderer.toImage(), true).empty());
}

TEST(ExtraReadingPassesTest, NothingToReadWithoutSymbologiesOrPixels) {
    PictureRenderer renderer = symbolPicture(samples()[0], 1.25, 16, 6, false);
    const Image image = renderer.toImage();
    EXPECT_TRUE(ExtraReadingPasses(0).scan(image).empty());
    EXPECT_TRUE(ExtraReadingPasses(ALL_SYMBOLOGIES).scan(Image(0, 0)).empty());
    EXPECT_TRUE(ExtraReadingPasses(ALL_SYMBOLOGIES).scan(Image(2, 1)).empty());
}

}  // namespace
}  // namespace vorlinde::test
