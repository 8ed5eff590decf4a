#include "core/Barcode1DReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/EngineUtil.h"
#include "core/VisionConfiguration.h"
#include "image/Histogram.h"
#include "image/Image.h"
#include "support/PictureRenderer.h"
#include "support/ZintEncoder.h"
#include "symbologies/BarcodeParser.h"

namespace vorlinde::test {
namespace {

// Quiet zone on each side of a symbol, in modules.
constexpr double QUIET_MODULES = 10;

// One Code 128 symbol drawn by the renderer from zint's encoding of `text`.
struct Symbol {
    std::string text;
    double left;
    double top;
    double moduleWidth;
    double height;

    // Draws the symbol and returns its right edge.
    double draw(PictureRenderer& renderer) const {
        return renderer.drawModules(ZintEncoder::moduleString(ZintEncoder::CODE128, text), left,
                                    top, moduleWidth, height);
    }
    double width() const { return modules() * moduleWidth; }
    int modules() const {
        int total = 0;
        for (char digit : ZintEncoder::moduleString(ZintEncoder::CODE128, text)) {
            total += digit - '0';
        }
        return total;
    }
};

// Things that are not barcodes: lines of text, a frame around everything, a disc, an
// underline and a small table, kept out of the region given (the symbol and its quiet zone).
void drawClutter(PictureRenderer& renderer, double keepLeft, double keepTop, double keepRight,
                 double keepBottom) {
    renderer.drawFrame(2, 2, renderer.width() - 4, renderer.height() - 4, 2);
    // Small print, and every third line in large print whose strokes are as long as short
    // bars and stand level with each other.
    std::uint32_t seed = 7;
    for (double y = 10; y + 24 < renderer.height() - 8; y += 30) {
        const double glyphHeight = seed % 3 == 0 ? 22 : 12;
        if (y + glyphHeight + 2 >= keepTop && y <= keepBottom) {
            continue;
        }
        const int glyphs = static_cast<int>((renderer.width() - 30) / (glyphHeight * 0.85));
        renderer.drawTextLine(10, y, glyphs, glyphHeight, seed++);
    }
    if (keepLeft > 80) {
        renderer.fillDisc(40, (keepTop + keepBottom) / 2, 18);
    }
    if (renderer.width() - keepRight > 100) {
        double x = keepRight + 20;
        double y = keepTop;
        renderer.fillRectangle(x, keepBottom - 4, 70, 2);  // underline
        for (int row = 0; row <= 3; ++row) {
            renderer.fillRectangle(x, y + row * 10, 60, 1);
        }
        for (int column = 0; column <= 3; ++column) {
            renderer.fillRectangle(x + column * 20, y, 1, 30);
        }
    }
}

// A picture of one symbol with its quiet zone amid clutter.
PictureRenderer clutteredPicture(const Symbol& symbol, int width, int height) {
    PictureRenderer renderer(width, height);
    symbol.draw(renderer);
    const double quiet = QUIET_MODULES * symbol.moduleWidth;
    drawClutter(renderer, symbol.left - quiet, symbol.top - 12,
                symbol.left + symbol.width() + quiet, symbol.top + symbol.height + 12);
    return renderer;
}

// Whether the picture still shows exactly what the renderer drew.
bool showsRenderedPicture(const Image& image, const PictureRenderer& renderer) {
    for (int y = 0; y < renderer.height(); ++y) {
        for (int x = 0; x < renderer.width(); ++x) {
            std::uint32_t grey = renderer.level(x, y);
            if (image.getPixel(x, y) != (grey << 16 | grey << 8 | grey)) {
                return false;
            }
        }
    }
    return true;
}

TEST(Barcode1DReaderTest, NewReaderReadsCode128Only) {
    Barcode1DReader reader;
    EXPECT_EQ(reader.getSymbologies(), CODE128);
    EXPECT_FALSE(reader.getContrastStretch());
}

// Module widths of whole and fractional pixels, with anti-aliased edges. The position is
// the top-left pixel of the first bar.
TEST(Barcode1DReaderTest, ReadsCode128AmidClutterAtEveryModuleWidth) {
    for (double module : {1.0, 2.0, 2.5, 3.0, 4.0}) {
        SCOPED_TRACE(module);
        const Symbol symbol{"Vorlinde-42", 60.3, 80, module, 25 * module + 20};
        PictureRenderer renderer = clutteredPicture(symbol, 820, 340);
        Image image = renderer.toImage();
        Barcode1DReader reader;
        BarcodeDataArray results = reader.scan(image);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getText(), "Vorlinde-42");
        EXPECT_EQ(results[0].getSymbology(), CODE128);
        EXPECT_EQ(results[0].getX(), 60);
        EXPECT_EQ(results[0].getY(), 80);
        EXPECT_FALSE(reader.getContrastStretch()) << "read by the first pass";
        EXPECT_TRUE(showsRenderedPicture(image, renderer));
    }
}

TEST(Barcode1DReaderTest, ClutterAloneReadsNothing) {
    PictureRenderer renderer(640, 300);
    drawClutter(renderer, 300, 140, 400, 160);
    Image image = renderer.toImage();
    Barcode1DReader reader;
    reader.setSymbologies(ALL_SYMBOLOGIES);
    EXPECT_TRUE(reader.scan(image).empty());
}

// Turned codes read too; the bars then run top to bottom (90 degrees clockwise) or bottom
// to top, and the position is the top-left pixel of the bar found first.
TEST(Barcode1DReaderTest, ReadsTurnedSymbols) {
    const Symbol symbol{"ABC-123", 40.3, 30, 2, 70};
    const double right = symbol.left + symbol.width();
    struct Case {
        int quarterTurns;
        int x;
        int y;
    };
    // After one clockwise turn a picture pixel (x, y) of the 200 rows lands at (199 - y, x).
    const Case cases[] = {
        {1, 200 - 30 - 70, 40},
        {2, 400 - static_cast<int>(std::ceil(right)), 200 - 30 - 70},
        {3, 30, 400 - static_cast<int>(std::ceil(right))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarterTurns);
        PictureRenderer renderer(400, 200);
        symbol.draw(renderer);
        renderer.drawTextLine(40, 150, 25, 12, 3);
        for (int turn = 0; turn < c.quarterTurns; ++turn) {
            renderer.rotate90();
        }
        Image image = renderer.toImage();
        BarcodeDataArray results = Barcode1DReader().scan(image);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getText(), "ABC-123");
        EXPECT_NEAR(results[0].getX(), c.x, 1);
        EXPECT_NEAR(results[0].getY(), c.y, 1);
    }
}

// A faded symbol on a page with black text: the threshold falls between the text and
// everything else, so the first pass sees no bars. The second pass stretches the contrast
// (clipping the few text pixels) on a copy and reads it.
PictureRenderer fadedSymbolWithText() {
    PictureRenderer renderer(700, 300);
    const Symbol symbol{"Faded 128", 80.4, 100, 2, 60};
    symbol.draw(renderer);
    renderer.squeezeContrast(175, 225);
    renderer.drawTextLine(80, 30, 14, 12, 11);
    renderer.drawTextLine(80, 230, 10, 12, 12);
    return renderer;
}

TEST(Barcode1DReaderTest, SecondPassReadsLowContrastOnACopy) {
    PictureRenderer renderer = fadedSymbolWithText();
    Image image = renderer.toImage();
    Barcode1DReader reader;
    EXPECT_TRUE(reader.scanInternal(image).empty()) << "the first pass alone sees nothing";
    BarcodeDataArray results = reader.scan(image);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getText(), "Faded 128");
    EXPECT_EQ(results[0].getX(), 80);
    EXPECT_EQ(results[0].getY(), 100);
    EXPECT_TRUE(reader.getContrastStretch());
    EXPECT_TRUE(showsRenderedPicture(image, renderer)) << "the caller's picture is untouched";
}

// A reader used again keeps the stretch switched on for its next first pass; the caller's
// picture still keeps its colours.
TEST(Barcode1DReaderTest, ReusedReaderStretchesWithoutTouchingThePicture) {
    PictureRenderer renderer = fadedSymbolWithText();
    Image image = renderer.toImage();
    Barcode1DReader reader;
    ASSERT_EQ(reader.scan(image).size(), 1u);
    ASSERT_TRUE(reader.getContrastStretch());
    BarcodeDataArray again = reader.scan(image);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].getText(), "Faded 128");
    EXPECT_TRUE(reader.getContrastStretch()) << "found by the first pass: no toggle";
    EXPECT_TRUE(showsRenderedPicture(image, renderer));
}

// A picture drawn pixel by pixel has no bitmap to copy from; the second pass works on a
// copy of its pixels instead of a blank picture.
TEST(Barcode1DReaderTest, SecondPassReadsAPictureWithoutBitmap) {
    PictureRenderer renderer = fadedSymbolWithText();
    Image image(renderer.width(), renderer.height());
    for (int y = 0; y < renderer.height(); ++y) {
        for (int x = 0; x < renderer.width(); ++x) {
            std::uint32_t grey = renderer.level(x, y);
            image.setPixel(x, y, grey << 16 | grey << 8 | grey);
        }
    }
    BarcodeDataArray results = Barcode1DReader().scan(image);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getText(), "Faded 128");
    EXPECT_TRUE(showsRenderedPicture(image, renderer));
}

// The second pass works on a copy rebuilt from the bitmap. A picture whose colours were
// written over after loading (here all white, which the stretch leaves alone) shows the first
// pass nothing, yet the second pass must still run and read the bitmap's symbol.
TEST(Barcode1DReaderTest, SecondPassRunsWhenThePictureWasWrittenOver) {
    const Symbol symbol{"Hidden 128", 40.3, 30, 2, 70};
    PictureRenderer renderer(400, 200);
    symbol.draw(renderer);
    Image image = renderer.toImage();
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            image.setPixel(x, y, WHITE);
        }
    }
    Barcode1DReader reader;
    reader.setExtraPasses(false);
    BarcodeDataArray results = reader.scan(image);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getText(), "Hidden 128");
    EXPECT_TRUE(reader.getContrastStretch());
}

// A screen of text whose dark pixels are fewer than the stretch clips: the stretch maps
// nothing, so the second pass is left out; the switch still turns over, as after a pass.
TEST(Barcode1DReaderTest, SecondPassThatWouldSeeTheSameColoursIsLeftOut) {
    PictureRenderer renderer(400, 200);
    renderer.drawTextLine(10, 20, 20, 12, 3);
    Image image = renderer.toImage();
    ASSERT_FALSE(Histogram(image).stretchMapsColours()) << "the picture must be mostly white";
    Barcode1DReader reader;
    reader.setExtraPasses(false);
    EXPECT_TRUE(reader.scan(image).empty());
    EXPECT_TRUE(reader.getContrastStretch());
    EXPECT_TRUE(reader.scan(image).empty()) << "a reused reader starts with the stretch on";
    EXPECT_FALSE(reader.getContrastStretch());
}

TEST(Barcode1DReaderTest, EmptySymbologySetReadsNothingAfterTwoPasses) {
    const Symbol symbol{"ABC-123", 40.3, 30, 2, 70};
    PictureRenderer renderer(400, 200);
    symbol.draw(renderer);
    Image image = renderer.toImage();
    Barcode1DReader reader;
    reader.setSymbologies(0);
    EXPECT_TRUE(reader.scan(image).empty());
    EXPECT_TRUE(reader.getContrastStretch()) << "the second pass ran";
    EXPECT_TRUE(showsRenderedPicture(image, renderer));
}

// The finder lists the upper symbol first (its seed comes first in raster order); the
// reader visits candidates from the last, so the lower symbol is reported first.
TEST(Barcode1DReaderTest, ReportsStackedSymbolsLowerFirst) {
    PictureRenderer renderer(500, 320);
    Symbol{"UPPER-1", 50.2, 30, 2, 60}.draw(renderer);
    Symbol{"LOWER-2", 120.2, 180, 2, 60}.draw(renderer);
    Image image = renderer.toImage();
    BarcodeDataArray results = Barcode1DReader().scan(image);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].getText(), "LOWER-2");
    EXPECT_EQ(results[0].getX(), 120);
    EXPECT_EQ(results[0].getY(), 180);
    EXPECT_EQ(results[1].getText(), "UPPER-1");
    EXPECT_EQ(results[1].getX(), 50);
    EXPECT_EQ(results[1].getY(), 30);
}

// Side by side and level, both symbols fall into one group; its runs are cut around the
// smallest gap first, so the finer symbol's candidate comes first and is reported last.
TEST(Barcode1DReaderTest, ReportsLevelSymbolsByRunOrder) {
    PictureRenderer renderer(900, 200);
    const Symbol coarse{"COARSE", 30.3, 40, 3, 90};
    const Symbol fine{"fine", coarse.left + coarse.width() + 60, 40, 2, 90};
    coarse.draw(renderer);
    fine.draw(renderer);
    Image image = renderer.toImage();
    BarcodeDataArray results = Barcode1DReader().scan(image);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].getText(), "COARSE");
    EXPECT_EQ(results[0].getX(), 30);
    EXPECT_EQ(results[1].getText(), "fine");
    EXPECT_NEAR(results[1].getX(), fine.left, 1);
}

// zint's own drawings (whole-pixel modules, its human-readable text beneath), placed in a
// larger white picture.
TEST(Barcode1DReaderTest, ReadsSymbolsDrawnByZint) {
    struct Case {
        const char* options;
        const char* text;
    };
    const Case cases[] = {
        {"--scale=0.5", "zint 1px"},         {"--scale=1", "Zint-2px/128"},
        {"--scale=1.5", "12345678"},         {"--scale=2", "x4"},
        {"--scale=1 --rotate=90", "Turned"}, {"--scale=1 --rotate=180", "Upside down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Bitmap symbol = ZintEncoder::picture(ZintEncoder::CODE128, c.text, c.options);
        auto bitmap = std::make_unique<Bitmap>(symbol.getWidth() + 100, symbol.getHeight() + 80);
        for (int y = 0; y < bitmap->getHeight(); ++y) {
            for (int x = 0; x < bitmap->getWidth(); ++x) {
                bool inside =
                    x >= 50 && y >= 40 && x - 50 < symbol.getWidth() && y - 40 < symbol.getHeight();
                bitmap->setColor(x, y, inside ? symbol.getColor(x - 50, y - 40) : 0xFFFFFF);
            }
        }
        Image image(std::move(bitmap));
        BarcodeDataArray results = Barcode1DReader().scan(image);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getText(), c.text);
    }
}

// With the debug switch on, the reader names each candidate's bar count: "ABC-123" has
// start, seven data and check characters of three bars each and a stop of four.
TEST(Barcode1DReaderTest, TracesEachCandidateWhenDebugging) {
    std::vector<std::string> messages;
    configuration().debug = true;
    setTraceSink([&](std::string_view message) { messages.emplace_back(message); });
    PictureRenderer renderer(400, 200);
    Symbol{"ABC-123", 40.3, 30, 2, 70}.draw(renderer);
    Image image = renderer.toImage();
    BarcodeDataArray results = Barcode1DReader().scan(image);
    setTraceSink({});
    configuration().debug = false;
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Barcode candidate found 31"),
              messages.end());
}

TEST(Barcode1DReaderTest, TracesNothingByDefault) {
    int messages = 0;
    setTraceSink([&](std::string_view) { ++messages; });
    PictureRenderer renderer(400, 200);
    Symbol{"ABC-123", 40.3, 30, 2, 70}.draw(renderer);
    Image image = renderer.toImage();
    EXPECT_EQ(Barcode1DReader().scan(image).size(), 1u);
    setTraceSink({});
    EXPECT_EQ(messages, 0);
}

// Each symbol is read only by the parser of its enabled symbology.
TEST(Barcode1DReaderTest, ReadsEachSymbologyOnlyWhenEnabled) {
    struct Case {
        int zintType;
        const char* data;
        std::int32_t set;
        const char* text;  // nullptr: nothing is read
        std::int32_t symbology;
    };
    const Case cases[] = {
        {ZintEncoder::CODE128, "Set-128", CODE128, "Set-128", CODE128},
        {ZintEncoder::CODE128, "Set-128", ALL_SYMBOLOGIES & ~CODE128, nullptr, 0},
        {ZintEncoder::EAN13, "400638133393", ALL_SYMBOLOGIES, "4006381333931", EAN13},
        {ZintEncoder::EAN13, "400638133393", CODE128, nullptr, 0},
        {ZintEncoder::CODE39, "CODE-39", CODE39, "CODE-39", CODE39},
        {ZintEncoder::CODE39, "CODE-39", ALL_SYMBOLOGIES & ~CODE39, nullptr, 0},
        {ZintEncoder::CODE128, "Set-128", 256, nullptr, 0},
        // Identcode is the Interleaved 2 of 5 symbol of twelve digits with its own check
        // digit; every other one is Interleaved 2 of 5 alone.
        {ZintEncoder::INTERLEAVED25, "12345670", INTERLEAVED25 | IDENTCODE, "12345670",
         INTERLEAVED25},
        {ZintEncoder::INTERLEAVED25, "12345670", IDENTCODE, nullptr, 0},
        {ZintEncoder::INTERLEAVED25, "12345670", CODE128 | EAN13 | CODE39, nullptr, 0},
        {ZintEncoder::IDENTCODE, "56310243031", ALL_SYMBOLOGIES, "563102430313", IDENTCODE},
        {ZintEncoder::IDENTCODE, "56310243031", INTERLEAVED25, "563102430313", INTERLEAVED25},
        {ZintEncoder::IDENTCODE, "56310243031", ALL_SYMBOLOGIES & ~INTERLEAVED25 & ~IDENTCODE,
         nullptr, 0},
        // EAN-13 comes before UPC-A and reads a UPC-A symbol with a leading 0.
        {ZintEncoder::UPCA, "03600029145", EAN13 | UPCA, "0036000291452", EAN13},
        {ZintEncoder::UPCA, "03600029145", ALL_SYMBOLOGIES & ~EAN13, "036000291452", UPCA},
        {ZintEncoder::EAN13, "9031101", ALL_SYMBOLOGIES, "90311017", EAN8},
        {ZintEncoder::EAN13, "9031101", ALL_SYMBOLOGIES & ~EAN8, nullptr, 0},
        // UPC-E reports the eight digits printed under it.
        {ZintEncoder::UPCE, "0123456", ALL_SYMBOLOGIES, "01234565", UPCE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " with set " + std::to_string(c.set));
        PictureRenderer renderer(500, 160);
        renderer.drawModules(ZintEncoder::moduleString(c.zintType, c.data), 40.3, 30, 2, 80);
        Image image = renderer.toImage();
        Barcode1DReader reader;
        reader.setSymbologies(c.set);
        BarcodeDataArray results = reader.scan(image);
        if (c.text == nullptr) {
            EXPECT_TRUE(results.empty());
            continue;
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getText(), c.text);
        EXPECT_EQ(results[0].getSymbology(), c.symbology);
        EXPECT_EQ(results[0].getX(), 40);
        EXPECT_EQ(results[0].getY(), 30);
    }
}

// Random bars, blobs and noise: every parser sees odd width sequences, and a failure is
// an empty result, never an error.
TEST(Barcode1DReaderTest, RandomPicturesGiveResultsNotErrors) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto between = [&](double low, double high) {
            return std::uniform_real_distribution<double>(low, high)(random);
        };
        PictureRenderer renderer(320, 220);
        for (int i = 0; i < 60; ++i) {
            renderer.fillRectangle(between(-10, 320), between(-10, 220), between(0.5, 7),
                                   between(5, 120), between(0, 200));
        }
        for (int i = 0; i < 5; ++i) {
            renderer.fillDisc(between(0, 320), between(0, 220), between(2, 30));
        }
        if (seed % 3 == 0) {
            renderer.rotate90();
        }
        if (seed % 4 == 0) {
            renderer.squeezeContrast(between(0, 120), between(130, 255));
        }
        Image image = renderer.toImage();
        Barcode1DReader reader;
        reader.setSymbologies(ALL_SYMBOLOGIES);
        EXPECT_NO_THROW(reader.scan(image));
        EXPECT_TRUE(showsRenderedPicture(image, renderer));
    }
}

// A parser that answers as told, to watch what the reader makes of its answer.
class ScriptedParser : public BarcodeParser {
  public:
    ScriptedParser(bool decodes, std::string answer) : succeeds(decodes), text(std::move(answer)) {}
    std::int32_t getSymbology() const override { return INTERLEAVED25; }
    std::string getSymbologyIdentifier() const override { return "]I0"; }
    bool parse() override {
        code = text;
        data = text + " data";
        return succeeds;
    }

  private:
    bool succeeds;
    std::string text;
};

// A reader keeps its parsers from one candidate to the next: whatever came before, each
// width sequence must decode as it does with a fresh reader.
TEST(Barcode1DReaderTest, KeptParsersDecodeEachSequenceAsFreshOnes) {
    std::vector<VectorDouble> sequences;
    const std::pair<int, const char*> symbols[] = {
        {ZintEncoder::CODE128, "Kept 128"},      {ZintEncoder::EAN13, "590123412345"},
        {ZintEncoder::EAN13, "9638507"},         {ZintEncoder::CODE39, "KEPT-39"},
        {ZintEncoder::UPCE, "0123456"},          {ZintEncoder::UPCA, "03600029145"},
        {ZintEncoder::INTERLEAVED25, "12345678"}};
    for (const auto& [type, text] : symbols) {
        VectorDouble widths;
        for (char digit : ZintEncoder::moduleString(type, text)) {
            widths.push_back(2.0 * (digit - '0'));
        }
        sequences.push_back(widths);
        sequences.emplace_back(widths.rbegin(), widths.rend());
        widths.resize(widths.size() * 2 / 3);  // a symbol cut short fails part way
        sequences.push_back(widths);
    }
    std::mt19937 random(3);
    std::uniform_int_distribution<int> modules(1, 4);
    for (int i = 0; i < 20; ++i) {
        VectorDouble noise(31 + 6 * (i % 8));
        for (double& width : noise) {
            width = 2.0 * modules(random);
        }
        sequences.push_back(noise);
    }
    const auto fresh = [](const VectorDouble& widths) {
        Barcode1DReader reader;
        reader.setSymbologies(ALL_SYMBOLOGIES);
        return reader.decodeWidths(widths);
    };
    Barcode1DReader kept;
    kept.setSymbologies(ALL_SYMBOLOGIES);
    int decoded = 0;
    for (int round = 0; round < 2; ++round) {
        std::shuffle(sequences.begin(), sequences.end(), random);
        for (const VectorDouble& widths : sequences) {
            const std::optional<BarcodeData> expected = fresh(widths);
            const std::optional<BarcodeData> found = kept.decodeWidths(widths);
            ASSERT_EQ(found.has_value(), expected.has_value());
            if (expected) {
                ++decoded;
                EXPECT_EQ(found, expected);
            }
        }
    }
    EXPECT_GE(decoded, 2 * 14) << "every symbol reads both ways";
}

TEST(Barcode1DReaderTest, ParseBarcodeTakesTextAndSymbologyFromTheParser) {
    ScriptedParser decoding(true, "0123~~");
    std::optional<BarcodeData> result = Barcode1DReader::parseBarcode(decoding, {1, 1, 1});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->getText(), "0123~~");
    EXPECT_EQ(result->getData(), "0123~~ data");
    EXPECT_EQ(result->getSymbologyIdentifier(), "]I0");
    EXPECT_EQ(result->getSymbology(), INTERLEAVED25);
    EXPECT_EQ(result->getX(), 0);
    EXPECT_EQ(result->getY(), 0);

    ScriptedParser failing(false, "partial");
    EXPECT_FALSE(Barcode1DReader::parseBarcode(failing, {1, 1, 1}).has_value());
}

}  // namespace
}  // namespace vorlinde::test
