#include "core/LineRunDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "core/Barcode1DReader.h"
#include "core/SymbologyTable.h"
#include "core/WidthReadings.h"
#include "symbologies/CharacterNormaliser.h"
#include "symbologies/EANUPCCharacterReader.h"

namespace vorlinde {
namespace {

bool isEANOrUPC(std::int32_t symbology) {
    return symbology == EAN13 || symbology == EAN8 || symbology == UPCA || symbology == UPCE;
}

constexpr std::int32_t EAN_UPC = EAN13 | EAN8 | UPCA | UPCE;

// Whether a symbol of the symbology has exactly `elements` bars and spaces. A scan line
// across a UPC-A symbol can read as UPC-E from its first digits; a whole symbol fits its
// count.
bool elementCountFits(std::int32_t symbology, std::size_t elements) {
    const Symbology* entry = SymbologyTable::find(symbology);
    return entry && entry->fitsElementCount(elements);
}

// The symbologies of the set whose symbols have exactly `elements` bars and spaces.
std::int32_t symbologiesFitting(std::int32_t symbologySet, std::size_t elements) {
    std::int32_t fitting = 0;
    for (const Symbology& symbology : SymbologyTable::all()) {
        if (hasSymbology(symbologySet, symbology.flag) && symbology.fitsElementCount(elements)) {
            fitting |= symbology.flag;
        }
    }
    return fitting;
}

// The pixel that holds the leading edge of a run's first bar.
int firstBarPixel(double edge) {
    return static_cast<int>(std::floor(edge + 0.5));
}

double total(const VectorDouble& widths) {
    double sum = 0;
    for (double width : widths) {
        sum += width;
    }
    return sum;
}

// The parsers' reading of `modules`, the widths as whole modules, when it is of `symbology`
// (or EAN/UPC for EAN13), among the symbologies `fitting`.
std::optional<BarcodeData> decodeModules(const Barcode1DReader& decoder,
                                         const std::optional<VectorDouble>& modules,
                                         std::int32_t symbology, std::int32_t fitting) {
    if (!modules) {
        return std::nullopt;
    }
    std::optional<BarcodeData> result = decoder.decodeWidths(*modules, fitting);
    const bool fits = result && (symbology == EAN13 ? isEANOrUPC(result->getSymbology())
                                                    : result->getSymbology() == symbology);
    return fits ? result : std::nullopt;
}

// The parsers' reading of the widths; when they fail, their reading of the widths as whole
// modules, each character measured on its own: an EAN/UPC character matched on the grid
// around it (the parsers hold a symbol to the module its guards show, which a picture with
// edges snapped to pixels does not keep), a Code 128 or Code 39 character in its own module
// width (a photograph at a slant narrows the symbol towards its far end).
// Only the symbologies `fitting` the widths' element count are tried: a reading of another
// would not count, and a line of text gives many runs that fit one or two of them.
std::optional<BarcodeData> decodeRun(const Barcode1DReader& decoder, const VectorDouble& widths,
                                     std::int32_t fitting) {
    if (std::optional<BarcodeData> result = decoder.decodeWidths(widths, fitting)) {
        return result;
    }
    if ((fitting & EAN_UPC) != 0) {
        if (std::optional<BarcodeData> result = decodeModules(
                decoder, EANUPCCharacterReader::toModules(widths), EAN13, fitting & EAN_UPC)) {
            return result;
        }
    }
    if ((fitting & CODE128) != 0) {
        if (std::optional<BarcodeData> result = decodeModules(
                decoder, CharacterNormaliser::code128Modules(widths), CODE128, CODE128)) {
            return result;
        }
    }
    if ((fitting & CODE39) == 0) {
        return std::nullopt;
    }
    return decodeModules(decoder, CharacterNormaliser::code39Modules(widths), CODE39, CODE39);
}

// Whether `place` lies where `other` does: starting and ending within a tenth of its length
// of it.
bool liesAt(const LineRunDecoder::Place& other, const LineRunDecoder::Place& place) {
    return std::abs(other.start - place.start) <= 0.1 * place.length &&
           std::abs(other.length - place.length) <= 0.1 * place.length;
}

}  // namespace

LineRunDecoder::LineRunDecoder(const Barcode1DReader& reader, WidthReadings& widthReadings,
                               bool rows, bool join)
    : decoder(reader), readings(widthReadings), alongRows(rows), joinNeighbours(join) {}

void LineRunDecoder::addLine(int line, std::vector<ScanLineReader::Run> runs) {
    readWaiting(found, line);
    readWaiting(joined, line);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        placed.push_back(
            {line, Place{runs[i].start, total(runs[i].widths), runs[i].widths.size()}});
        if (!joinNeighbours || i + 1 == runs.size()) {
            continue;
        }
        const ScanLineReader::Run& first = runs[i];
        const ScanLineReader::Run& second = runs[i + 1];
        const std::size_t count = first.widths.size() + 1 + second.widths.size();
        if (!EANUPCCharacterReader::fitsElementCount(count)) {
            continue;
        }
        ScanLineReader::Run both = first;
        both.widths.push_back(second.start - first.start - total(first.widths));
        both.widths.insert(both.widths.end(), second.widths.begin(), second.widths.end());
        keep(joined, line, std::move(both));
    }
    for (ScanLineReader::Run& run : runs) {
        keep(found, line, std::move(run));
    }
}

void LineRunDecoder::keep(Queue& queue, int line, ScanLineReader::Run run) const {
    // A run that fits no symbology of the decoder reads nothing, and no run it could be
    // averaged with fits one either.
    const std::int32_t fitting = symbologiesFitting(decoder.getSymbologies(), run.widths.size());
    if (fitting != 0) {
        queue.waiting.push_back({line, std::move(run), fitting});
    }
}

std::vector<LineRunDecoder::Finding> LineRunDecoder::finish() {
    readWaiting(found, INT_MAX);
    readWaiting(joined, INT_MAX);
    std::vector<Finding> findings = std::move(found.findings);
    for (Finding& finding : joined.findings) {
        addFinding(findings, std::move(finding));
    }
    joined.findings.clear();
    return findings;
}

void LineRunDecoder::readWaiting(Queue& queue, int line) {
    std::size_t ready = 0;
    while (ready < queue.waiting.size() && queue.waiting[ready].line < line - AVERAGE_SPAN) {
        readRun(queue.waiting, ready, queue.findings);
        ++ready;
    }
    queue.waiting.erase(queue.waiting.begin(),
                        queue.waiting.begin() + static_cast<std::ptrdiff_t>(ready));
}

namespace {

// The mean widths of the run at `anchor` and of the runs on the following lines that cross
// the same bars (as many elements, starting close by, as long within 3 per cent); empty
// when no other line crosses them. Each line meets the pixel grid at another phase when
// the bars are slightly turned, so the mean places the edges better than any one line.
template <typename LineRuns>
VectorDouble meanWidths(const LineRuns& runs, std::size_t anchor) {
    const auto& first = runs[anchor];
    const double length = total(first.run.widths);
    VectorDouble sum = first.run.widths;
    int lines = 1;
    for (std::size_t j = anchor + 1;
         j < runs.size() && runs[j].line <= first.line + LineRunDecoder::AVERAGE_SPAN; ++j) {
        const ScanLineReader::Run& other = runs[j].run;
        if (other.widths.size() != sum.size() || runs[j].line == first.line ||
            std::abs(other.start - first.run.start) > 0.1 * length ||
            std::abs(total(other.widths) - length) > 0.03 * length) {
            continue;
        }
        for (std::size_t k = 0; k < sum.size(); ++k) {
            sum[k] += other.widths[k];
        }
        ++lines;
    }
    if (lines < 2) {
        return {};
    }
    for (double& width : sum) {
        width /= lines;
    }
    return sum;
}

}  // namespace

void LineRunDecoder::readRun(const std::vector<LineRun>& waiting, std::size_t index,
                             std::vector<Finding>& findings) {
    const LineRun& lineRun = waiting[index];
    readWidths(lineRun, lineRun.run.widths, findings);
    const VectorDouble mean = meanWidths(waiting, index);
    if (!mean.empty()) {
        readWidths(lineRun, mean, findings);
    }
}

void LineRunDecoder::readWidths(const LineRun& lineRun, const VectorDouble& widths,
                                std::vector<Finding>& findings) {
    std::optional<BarcodeData> result;
    if (const std::optional<BarcodeData>* known = readings.find(widths)) {
        result = *known;
    } else {
        result = decodeRun(decoder, widths, lineRun.fitting);
        readings.store(widths, result);
    }
    if (!result || !elementCountFits(result->getSymbology(), widths.size())) {
        return;
    }
    const int along = firstBarPixel(lineRun.run.start);
    result->setX(alongRows ? along : lineRun.line);
    result->setY(alongRows ? lineRun.line : along);
    addFinding(findings, Finding{std::move(*result),
                                 Place{lineRun.run.start, total(widths), widths.size()},
                                 alongRows,
                                 {lineRun.line}});
}

void LineRunDecoder::addFinding(std::vector<Finding>& findings, Finding finding) {
    for (Finding& known : findings) {
        if (known.result.getSymbology() == finding.result.getSymbology() &&
            known.result.getText() == finding.result.getText() &&
            known.result.getData() == finding.result.getData()) {
            known.across.insert(known.across.end(), finding.across.begin(), finding.across.end());
            return;
        }
    }
    findings.push_back(std::move(finding));
}

int LineRunDecoder::linesCrossing(const Place& place) const {
    return static_cast<int>(std::ranges::count_if(placed, [&place](const PlacedRun& run) {
        return run.place.elements == place.elements && liesAt(run.place, place);
    }));
}

int LineRunDecoder::linesOver(const Place& place) const {
    return static_cast<int>(std::ranges::count_if(
        placed, [&place](const PlacedRun& run) { return liesAt(run.place, place); }));
}

}  // namespace vorlinde
