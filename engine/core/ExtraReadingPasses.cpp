#include "core/ExtraReadingPasses.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/Barcode1DReader.h"
#include "core/LineRunDecoder.h"
#include "core/SymbologyTable.h"
#include "core/WidthReadings.h"
#include "image/Barcode1DObject.h"
#include "image/Image.h"
#include "image/Line.h"
#include "image/PictureEnlarger.h"
#include "image/ScanLineReader.h"

namespace vorlinde {
namespace {

// A text is worth reporting when it is long enough to trust for its symbology: a few bars of
// text, a ruler or another symbol read as two or four digits of Interleaved 2 of 5.
bool isPlausible(const BarcodeData& result) {
    const Symbology* symbology = SymbologyTable::find(result.getSymbology());
    return symbology && result.getText().size() >= symbology->minGuessedTextLength;
}

// The results worth reporting, in their order.
BarcodeDataArray plausibleOnly(BarcodeDataArray results) {
    BarcodeDataArray kept;
    for (BarcodeData& result : results) {
        if (isPlausible(result)) {
            kept.push_back(std::move(result));
        }
    }
    return kept;
}

// Where long runs met on neighbouring lines: from .. to along the lines, on the lines
// firstLine .. lastLine.
struct Span {
    double from;
    double to;
    int firstLine;
    int lastLine;
    int runs;
};

// Runs of many elements on at least three nearby lines, overlapping by half their length:
// a symbol crosses many lines alike, while text rarely gives a run that long at all.
std::vector<Span> spansOfLongRuns(const std::vector<LineRunDecoder::PlacedRun>& runs, int step) {
    std::vector<Span> spans;
    for (const LineRunDecoder::PlacedRun& lineRun : runs) {
        if (lineRun.place.elements < ExtraReadingPasses::MIN_REGION_ELEMENTS) {
            continue;
        }
        const double from = lineRun.place.start;
        const double to = from + lineRun.place.length;
        auto joins = [&](const Span& span) {
            const double shared = std::min(to, span.to) - std::max(from, span.from);
            return lineRun.line - span.lastLine <= 2 * step && lineRun.line > span.lastLine &&
                   shared >= 0.5 * (to - from);
        };
        auto span = std::find_if(spans.begin(), spans.end(), joins);
        if (span == spans.end()) {
            spans.push_back({from, to, lineRun.line, lineRun.line, 1});
            continue;
        }
        span->from = std::min(span->from, from);
        span->to = std::max(span->to, to);
        span->lastLine = lineRun.line;
        ++span->runs;
    }
    std::erase_if(spans, [](const Span& span) { return span.runs < 3; });
    return spans;
}

// The span with room for quiet zones along the lines and for the bars' ends across them,
// within the picture; `rows` tells whether the lines were rows or columns.
ExtraReadingPasses::Region regionAround(const Span& span, bool rows, int width, int height) {
    const double margin = 0.15 * (span.to - span.from) + 8;
    const int alongFrom = static_cast<int>(std::floor(span.from - margin));
    const int alongTo = static_cast<int>(std::ceil(span.to + margin));
    const int acrossFrom = span.firstLine - 8;
    const int acrossTo = span.lastLine + 9;
    ExtraReadingPasses::Region region =
        rows ? ExtraReadingPasses::Region{alongFrom, acrossFrom, alongTo, acrossTo}
             : ExtraReadingPasses::Region{acrossFrom, alongFrom, acrossTo, alongTo};
    region.left = std::max(region.left, 0);
    region.top = std::max(region.top, 0);
    region.right = std::min(region.right, width);
    region.bottom = std::min(region.bottom, height);
    return region;
}

// A copy of the region's pixels.
Image cutOut(const Image& image, const ExtraReadingPasses::Region& region) {
    auto bitmap = std::make_unique<Bitmap>(region.right - region.left, region.bottom - region.top);
    if (image.showsBitmapColours()) {
        // The bitmap's rows are the picture's colours: copied a row at a time.
        const Bitmap& source = *image.getBitmap();
        const auto rowBytes = static_cast<std::size_t>(region.right - region.left) * 3;
        for (int y = region.top; y < region.bottom; ++y) {
            std::memcpy(bitmap->scanLine(y - region.top),
                        source.scanLine(y) + static_cast<std::size_t>(region.left) * 3, rowBytes);
        }
        return Image(std::move(bitmap));
    }
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            bitmap->setColor(x - region.left, y - region.top, image.getPixel(x, y));
        }
    }
    return Image(std::move(bitmap));
}

// Whether a symbol of the symbology carries a check character that the parser verifies
// (Code 39 and Interleaved 2 of 5 may or may not).
bool hasCheckCharacter(std::int32_t symbology) {
    return symbology == EAN13 || symbology == EAN8 || symbology == UPCA || symbology == UPCE ||
           symbology == CODE128 || symbology == IDENTCODE;
}

// Whether two texts were read over the same bars: along the same way, over half the shorter
// run at least, and by lines no further apart than `gap` across them (neighbouring lines
// over one symbol; the same text read on two symbols far apart is no neighbour of a third
// between them).
bool overSameBars(const LineRunDecoder::Finding& a, const LineRunDecoder::Finding& b, int gap) {
    if (a.alongRows != b.alongRows) {
        return false;
    }
    const double shared = std::min(a.place.start + a.place.length, b.place.start + b.place.length) -
                          std::max(a.place.start, b.place.start);
    if (shared < 0.5 * std::min(a.place.length, b.place.length)) {
        return false;
    }
    return std::ranges::any_of(a.across, [&b, gap](int line) {
        return std::ranges::any_of(
            b.across, [line, gap](int other) { return std::abs(line - other) <= gap; });
    });
}

// One text for the bars of one symbol. Where the findings worth reporting (read on
// `minLines` lines at least) give different texts over the same bars, a text whose check
// character was verified wins over one without, and otherwise the one more lines gave; on a
// tie neither is kept: handing over a text the lines disagree on would be worse than none.
// `rowGap` and `columnGap` are the distances between neighbouring lines.
std::vector<LineRunDecoder::Finding> oneTextPerSymbol(std::vector<LineRunDecoder::Finding> findings,
                                                      int minLines, int rowGap, int columnGap) {
    std::vector<bool> beaten(findings.size(), false);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        for (std::size_t j = i + 1; j < findings.size(); ++j) {
            const LineRunDecoder::Finding& a = findings[i];
            const LineRunDecoder::Finding& b = findings[j];
            if (a.lines() < minLines || b.lines() < minLines ||
                !overSameBars(a, b, a.alongRows ? rowGap : columnGap)) {
                continue;
            }
            const bool aChecked = hasCheckCharacter(a.result.getSymbology());
            const bool bChecked = hasCheckCharacter(b.result.getSymbology());
            if (aChecked != bChecked) {
                beaten[aChecked ? j : i] = true;
            } else if (a.lines() != b.lines()) {
                beaten[a.lines() > b.lines() ? j : i] = true;
            } else {
                beaten[i] = beaten[j] = true;
            }
        }
    }
    std::vector<LineRunDecoder::Finding> kept;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!beaten[i]) {
            kept.push_back(std::move(findings[i]));
        }
    }
    return kept;
}

}  // namespace

Barcode1DReader ExtraReadingPasses::makeReader() const {
    Barcode1DReader reader;
    reader.setSymbologies(symbologies);
    reader.setCode39FullAscii(fullAscii);
    return reader;
}

BarcodeDataArray ExtraReadingPasses::scan(const Image& image, bool candidatesFound) const {
    if (symbologies <= 0) {
        return {};
    }
    const std::int64_t pixels =
        static_cast<std::int64_t>(image.getWidth()) * static_cast<std::int64_t>(image.getHeight());
    if (pixels <= SMALL_PICTURE_PIXELS) {
        return candidatesFound ? scanWhole(image, true, true)
                               : plausibleOnly(scanLines(image, nullptr, true));
    }
    if (!candidatesFound) {
        return plausibleOnly(scanLines(image, nullptr, true, SPARSE_LINE_STEP));
    }
    std::vector<Region> regions;
    BarcodeDataArray results = plausibleOnly(scanLines(image, &regions));
    return results.empty() ? plausibleOnly(scanRegions(image, regions)) : results;
}

BarcodeDataArray ExtraReadingPasses::scanEnlarged(const Image& image) const {
    const std::int64_t pixels =
        static_cast<std::int64_t>(image.getWidth()) * static_cast<std::int64_t>(image.getHeight());
    return scanEnlarged(image, pixels <= SMALL_PICTURE_PIXELS);
}

BarcodeDataArray ExtraReadingPasses::scanEnlarged(const Image& image, bool bothPasses) const {
    const std::int64_t pixels =
        static_cast<std::int64_t>(image.getWidth()) * static_cast<std::int64_t>(image.getHeight());
    if (pixels <= 0) {
        return {};
    }
    const bool small = pixels <= SMALL_PICTURE_PIXELS;
    const int factor = small ? 3 : 2;
    if (pixels * factor * factor > MAX_ENLARGED_PIXELS) {
        return {};
    }
    const std::unique_ptr<Image> enlarged = PictureEnlarger::enlarge(image, factor);

    // A reader of its own, limited to the ordinary passes, so that this reader's state
    // (the contrast setting a reused reader carries) stays as the ordinary passes left it.
    Barcode1DReader reader = makeReader();
    reader.setExtraPasses(false);
    BarcodeDataArray results = bothPasses ? reader.scan(*enlarged) : reader.scanInternal(*enlarged);
    for (BarcodeData& result : results) {
        result.setX(PictureEnlarger::toSource(result.getX(), factor, image.getWidth()));
        result.setY(PictureEnlarger::toSource(result.getY(), factor, image.getHeight()));
    }
    return results;
}

BarcodeDataArray ExtraReadingPasses::scanWhole(const Image& image, bool bothPasses,
                                               bool extremaToo) const {
    BarcodeDataArray results = plausibleOnly(scanLines(image, nullptr, extremaToo));
    return results.empty() ? plausibleOnly(scanEnlarged(image, bothPasses)) : results;
}

BarcodeDataArray ExtraReadingPasses::scanRegions(const Image& image,
                                                 const std::vector<Region>& regions) const {
    BarcodeDataArray results;
    // Regions are read along every line and then, when the lines give nothing, enlarged:
    // a sixteenth of the picture costs somewhat less than the ordinary passes over all of
    // it, which keeps the whole scan of a screen without a barcode within four times theirs.
    std::int64_t budget = static_cast<std::int64_t>(image.getWidth()) * image.getHeight() / 16;
    for (std::size_t i = 0; i < regions.size() && i < MAX_REGIONS; ++i) {
        const Region& region = regions[i];
        const std::int64_t area =
            static_cast<std::int64_t>(region.right - region.left) * (region.bottom - region.top);
        if (area <= 0 || area > budget) {
            continue;
        }
        budget -= area;
        const Image part = cutOut(image, region);
        // Cut from a screen, which has full contrast: the second pass (contrast stretch)
        // would double the cost for little gain.
        for (BarcodeData& result : scanWhole(part, false, true)) {
            result.setX(result.getX() + region.left);
            result.setY(result.getY() + region.top);
            results.push_back(std::move(result));
        }
    }
    return results;
}

namespace {

bool holdsPosition(const ExtraReadingPasses::Region& region, const BarcodeData& result) {
    return result.getX() >= region.left && result.getX() < region.right &&
           result.getY() >= region.top && result.getY() < region.bottom;
}

bool holdsText(const BarcodeDataArray& results, const BarcodeData& result) {
    return std::any_of(results.begin(), results.end(), [&result](const BarcodeData& other) {
        return other.getSymbology() == result.getSymbology() && other.getText() == result.getText();
    });
}

}  // namespace

BarcodeDataArray ExtraReadingPasses::scanUnread(const Image& image,
                                                const std::vector<Region>& unread,
                                                const BarcodeDataArray& known) const {
    BarcodeDataArray results;
    // A quarter of the picture, or a small picture's worth on smaller ones: each region
    // costs several times what the ordinary passes cost over the same area, so a screen
    // with many symbols stays within a few times their cost, and one whose symbols all read
    // pays nothing. An eighth left the last symbols of a page of thirteen unread.
    const std::int64_t pixels = static_cast<std::int64_t>(image.getWidth()) * image.getHeight();
    std::int64_t budget = std::max(pixels / 4, SMALL_PICTURE_PIXELS);
    std::size_t taken = 0;
    for (const Region& region : unread) {
        const std::int64_t area =
            static_cast<std::int64_t>(region.right - region.left) * (region.bottom - region.top);
        const bool readAlready = std::any_of(known.begin(), known.end(), [&](const BarcodeData& r) {
            return holdsPosition(region, r);
        });
        if (taken == MAX_UNREAD_REGIONS || area <= 0 || area > budget || readAlready) {
            continue;
        }
        budget -= area;
        ++taken;
        // Beside symbols the ordinary passes read, the others are as sharp: their lines
        // need no third reading midway between extremes, which made a page of thirteen
        // symbols cost 40 % more.
        for (BarcodeData& result : plausibleOnly(scanWhole(cutOut(image, region), false, false))) {
            result.setX(result.getX() + region.left);
            result.setY(result.getY() + region.top);
            if (!holdsText(known, result) && !holdsText(results, result)) {
                results.push_back(std::move(result));
            }
        }
    }
    return results;
}

ExtraReadingPasses::Region ExtraReadingPasses::unreadRegion(const Barcode1DObject& candidate,
                                                            int width, int height) {
    double left = width;
    double top = height;
    double right = 0;
    double bottom = 0;
    // Each bar reaches from one end of its axis to the other, and a pixel beyond; reaching
    // half its length every way made a tall symbol's region twice as wide as its bars, and
    // the regions of a screen full of symbols outgrew the budget.
    for (const auto& bar : candidate.getBars()) {
        const Line* axis = bar->getAxis();
        const Point& centre = bar->getCenter();
        const double reach = axis ? bar->getAxisLength() / 4 + 1 : bar->getAxisLength() / 2 + 1;
        const double x1 = axis ? axis->x1() : centre.x;
        const double x2 = axis ? axis->x2() : centre.x;
        const double y1 = axis ? axis->y1() : centre.y;
        const double y2 = axis ? axis->y2() : centre.y;
        left = std::min(left, std::min(x1, x2) - reach);
        right = std::max(right, std::max(x1, x2) + reach);
        top = std::min(top, std::min(y1, y2) - reach);
        bottom = std::max(bottom, std::max(y1, y2) + reach);
    }
    // Quiet zones of ten modules or so on either side, whichever way the bars run.
    const double margin = 0.15 * std::max(right - left, bottom - top) + 8;
    return Region{std::max(0, static_cast<int>(std::floor(left - margin))),
                  std::max(0, static_cast<int>(std::floor(top - margin))),
                  std::min(width, static_cast<int>(std::ceil(right + margin))),
                  std::min(height, static_cast<int>(std::ceil(bottom + margin)))};
}

BarcodeDataArray ExtraReadingPasses::scanLines(const Image& image,
                                               std::vector<Region>* regions) const {
    return scanLines(image, regions, true);
}

BarcodeDataArray ExtraReadingPasses::scanLines(const Image& image, std::vector<Region>* regions,
                                               bool extremaToo, int lineStep) const {
    const int width = image.getWidth();
    const int height = image.getHeight();
    if (width < 3 || height < 3) {
        return {};
    }
    const int step = lineStep > 0 ? lineStep
                     : static_cast<std::int64_t>(width) * height <= SMALL_PICTURE_PIXELS
                         ? 1
                         : MAX_LINE_STEP;
    // Symbols turned upright are rarer on screens than level ones: columns twice as far
    // apart on large pictures.
    const int columnStep = step == 1 ? 1 : 2 * step;

    // Each line is a weighted mean of three neighbouring rows (or columns), which quiets
    // noise along the bars without blurring across them. The picture is read once, row by
    // row: the row lines come from the last three rows read, and the column lines are
    // gathered as the rows pass, so that no grey copy of the whole picture is needed.
    std::vector<int> columnXs;
    for (int x = 1; x + 1 < width; x += columnStep) {
        columnXs.push_back(x);
    }
    const auto lineLength = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> columnLevels(columnXs.size() * lineLength);
    const auto rowLength = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> lastRows(3 * rowLength);
    const auto rowAt = [&](int y) {
        return lastRows.data() + static_cast<std::size_t>(y % 3) * rowLength;
    };
    const auto mean = [](int before, int at, int after) {
        return static_cast<std::uint8_t>((before + 2 * at + after + 2) / 4);
    };
    // Small pictures are photographs and selections: their lines are also read by the
    // slope's peaks and midway between extremes, for the narrow elements that blur took
    // below every threshold. Screens are sharp, and reading them thrice would triple the
    // cost of their scan. The extrema, the dearest rule, read every second line: the lines
    // across a blurred symbol are alike a pixel apart, and their texts are held to a share
    // of the rule's own lines. Every second line reads one photograph more than every line
    // did, in less time.
    const bool blurAware = step == 1;
    const Barcode1DReader decoder = makeReader();
    WidthReadings readings;
    // The runs of one way's lines, by edge rule: the threshold's, and on small pictures the
    // slope's peaks' and, with `extremaToo`, the extrema's. The extrema's runs are read as found,
    // without joining neighbours.
    struct Decoders {
        LineRunDecoder crossings;
        std::optional<LineRunDecoder> slopePeaks;
        std::optional<LineRunDecoder> extrema;
    };
    const auto decodersAlong = [&](bool rows) {
        Decoders decoders{LineRunDecoder(decoder, readings, rows, true), {}, {}};
        if (blurAware) {
            decoders.slopePeaks.emplace(decoder, readings, rows, true);
            if (extremaToo) {
                decoders.extrema.emplace(decoder, readings, rows, false);
            }
        }
        return decoders;
    };
    const auto readAcross = [](std::span<const std::uint8_t> levels, int at, Decoders& decoders) {
        using Rule = ScanLineReader::EdgeRule;
        decoders.crossings.addLine(at, ScanLineReader::readLine(levels));
        if (decoders.slopePeaks) {
            decoders.slopePeaks->addLine(at,
                                         ScanLineReader::readLine(levels, 6, Rule::SLOPE_PEAKS));
        }
        if (decoders.extrema && at % 2 == 1) {
            decoders.extrema->addLine(at, ScanLineReader::readLine(levels, 6, Rule::EXTREMA));
        }
    };
    Decoders rows = decodersAlong(true);
    std::vector<std::uint8_t> line(rowLength);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rowAt(y);
        image.getGrayRow(y, rowAt(y));
        for (std::size_t c = 0; c < columnXs.size(); ++c) {
            const auto x = static_cast<std::size_t>(columnXs[c]);
            columnLevels[c * lineLength + static_cast<std::size_t>(y)] =
                mean(row[x - 1], row[x], row[x + 1]);
        }
        const int middle = y - 1;
        if (middle >= 1 && (middle - 1) % step == 0) {
            const std::uint8_t* above = rowAt(middle - 1);
            const std::uint8_t* at = rowAt(middle);
            for (std::size_t x = 0; x < rowLength; ++x) {
                line[x] = mean(above[x], at[x], row[x]);
            }
            readAcross(line, middle, rows);
        }
    }

    std::vector<LineRunDecoder::Finding> findings;
    // Blurred bars read by the slope's peaks give a wrong text now and then where a line
    // crosses glare or a crease: such a text comes from a few lines among the many that
    // crossed the same bars and read nothing. A text of theirs counts only when it reads
    // on a fair share of those lines too.
    // Edges midway between extremes keep every shallow dip, and so now and then a ripple
    // of JPEG compression or sharpening beside a sharp edge: their texts count only when
    // they read on a good share of all the lines that crossed the same bars, whatever
    // those counted (a few lines whose ripples made up for a lost element are not the
    // symbol), and on most of them for symbologies without a check character to catch an
    // element too many or too few.
    const auto addFindings = [&findings](Decoders& decoders) {
        for (LineRunDecoder::Finding& finding : decoders.crossings.finish()) {
            LineRunDecoder::addFinding(findings, std::move(finding));
        }
        for (std::optional<LineRunDecoder>* blurred : {&decoders.slopePeaks, &decoders.extrema}) {
            if (!*blurred) {
                continue;
            }
            const LineRunDecoder& runs = **blurred;
            const bool extrema = blurred == &decoders.extrema;
            for (LineRunDecoder::Finding& finding : (*blurred)->finish()) {
                const double share = hasCheckCharacter(finding.result.getSymbology())
                                         ? MIN_EXTREMA_SHARE
                                         : MIN_UNCHECKED_EXTREMA_SHARE;
                if (extrema && finding.lines() < share * runs.linesOver(finding.place)) {
                    continue;
                }
                if (finding.lines() >= MIN_BLURRED_SHARE * runs.linesCrossing(finding.place)) {
                    LineRunDecoder::addFinding(findings, std::move(finding));
                }
            }
        }
    };
    addFindings(rows);
    Decoders columns = decodersAlong(false);
    for (std::size_t c = 0; c < columnXs.size(); ++c) {
        const std::span<const std::uint8_t> column(columnLevels.data() + c * lineLength,
                                                   lineLength);
        readAcross(column, columnXs[c], columns);
    }
    addFindings(columns);
    if (regions) {
        // The regions crossed by the most lines first: a symbol's bars are taller than a
        // line of text, whose words now and then give a long run too.
        std::vector<std::pair<int, Region>> found;
        for (const Span& span : spansOfLongRuns(rows.crossings.runs(), step)) {
            found.emplace_back(span.runs * step, regionAround(span, true, width, height));
        }
        for (const Span& span : spansOfLongRuns(columns.crossings.runs(), columnStep)) {
            found.emplace_back(span.runs * columnStep, regionAround(span, false, width, height));
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [reach, region] : found) {
            regions->push_back(region);
        }
    }

    BarcodeDataArray results;
    for (LineRunDecoder::Finding& finding :
         oneTextPerSymbol(std::move(findings), MIN_LINES_AGREEING, step, columnStep)) {
        if (finding.lines() >= MIN_LINES_AGREEING) {
            results.push_back(std::move(finding.result));
        }
    }
    return results;
}

}  // namespace vorlinde
