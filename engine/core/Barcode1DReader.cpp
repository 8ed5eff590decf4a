#include "core/Barcode1DReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/EngineUtil.h"
#include "core/ExtraReadingPasses.h"
#include "core/SymbologyTable.h"
#include "core/VisionConfiguration.h"
#include "image/Barcode1DFinder.h"
#include "image/BarsReader.h"
#include "image/Histogram.h"
#include "image/Image.h"
#include "image/ImageTools.h"
#include "image/Vectorizer.h"
#include "symbologies/BarcodeParser.h"
#include "symbologies/Code39Parser.h"

namespace vorlinde {
namespace {

std::int32_t roundHalfEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// An image holding the current colours of `image`, including any written after loading.
Image copyPixels(const Image& image) {
    auto bitmap = std::make_unique<Bitmap>(image.getWidth(), image.getHeight());
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            bitmap->setColor(x, y, image.getPixel(x, y));
        }
    }
    return Image(std::move(bitmap));
}

}  // namespace

Barcode1DReader::Barcode1DReader() : debug(configuration().debug) {}

std::unique_ptr<BarcodeParser> Barcode1DReader::makeParser(const Symbology& symbology) const {
    std::unique_ptr<BarcodeParser> parser = symbology.createParser();
    if (symbology.flag == CODE39) {
        static_cast<Code39Parser&>(*parser).setFullAscii(code39FullAscii);
    }
    return parser;
}

Barcode1DReader::~Barcode1DReader() = default;
Barcode1DReader::Barcode1DReader(Barcode1DReader&&) noexcept = default;
Barcode1DReader& Barcode1DReader::operator=(Barcode1DReader&&) noexcept = default;

void Barcode1DReader::setCode39FullAscii(bool on) {
    if (on != code39FullAscii) {
        code39FullAscii = on;
        parsers = {};  // made again with the new switch on first use
    }
}

BarcodeDataArray Barcode1DReader::scan(const Image& image) {
    candidatesFound = false;
    BarcodeDataArray results = scanInternal(image);
    if (results.empty()) {
        contrastStretch = !contrastStretch;
        if (!secondPassRepeatsFirst(image)) {
            // A fresh copy from the picture's bitmap, with the stretch the other way. A
            // picture drawn without a bitmap is copied as it is rather than lost to a blank
            // copy.
            Image copy = image.getBitmap() ? std::move(*image.getCopy()) : copyPixels(image);
            results = scanOwned(copy);
        }
    }
    if (!extraPasses) {
        return results;
    }
    const ExtraReadingPasses passes(symbologies, code39FullAscii);
    if (results.empty()) {
        return passes.scan(image, candidatesFound);
    }
    // Other symbols of the same picture that the passes found bars of but could not read.
    for (BarcodeData& result : passes.scanUnread(image, unreadRegions, results)) {
        results.push_back(std::move(result));
    }
    return results;
}

bool Barcode1DReader::secondPassRepeatsFirst(const Image& image) const {
    // The second pass sees the same colours as the first when its copy shows the picture's
    // current colours and the stretch, on in one of the two passes, maps nothing. The
    // passes are deterministic, so it would find nothing again; most screens without a
    // barcode end here, their dark pixels being fewer than the stretch clips. A debugging
    // run still runs it for its traces.
    const bool copyShowsSameColours = !image.getBitmap() || image.showsBitmapColours();
    return !debug && copyShowsSameColours && !Histogram(image).stretchMapsColours();
}

BarcodeDataArray Barcode1DReader::scanInternal(const Image& image) {
    if (contrastStretch) {
        // The stretch rewrites colours; the caller's picture stays as it is.
        Image stretched = copyPixels(image);
        return scanOwned(stretched);
    }
    return scanPicture(image);
}

BarcodeDataArray Barcode1DReader::scanOwned(Image& image) {
    if (contrastStretch) {
        Histogram(image).stretchContrast();
    }
    return scanPicture(image);
}

BarcodeDataArray Barcode1DReader::scanPicture(const Image& image) {
    std::unique_ptr<Image> working = binarize(image);
    Barcode1DFinder finder;
    Vectorizer vectorizer;
    if (!debug) {
        // Regions too short to be bars would only be dropped by the finder unseen; while
        // debugging, the finder names each region it turns down.
        vectorizer.leaveOutRegionsShorterThan(finder.getMinBarLength());
    }
    VectorizedImage vectorized = vectorizer.vectorize(*working);
    BarsReader barsReader;
    Barcode1DFinder::CandidateList candidates = finder.find(vectorized, *working);
    candidatesFound = candidatesFound || !candidates.empty();

    BarcodeDataArray results;
    // The unread candidates with the most bars first: the extra passes read as many of them
    // as their budget allows, and a symbol has more bars than a word of text or a rule.
    std::vector<std::pair<std::size_t, ExtraReadingPasses::Region>> unread;
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        if (debug) {
            traceMessage("Barcode candidate found " +
                         formatInteger(static_cast<std::int32_t>((*candidate)->getBars().size())));
        }
        const VectorDouble widths = barsReader.readBars(*working, **candidate);
        std::optional<BarcodeData> result = decodeCandidate(widths, symbologies);
        if (result) {
            result->setX(roundHalfEven((*candidate)->getCorner1().x));
            result->setY(roundHalfEven((*candidate)->getCorner1().y));
            results.push_back(std::move(*result));
        } else if (extraPasses) {
            unread.emplace_back(
                (*candidate)->getBars().size(),
                ExtraReadingPasses::unreadRegion(**candidate, image.getWidth(), image.getHeight()));
        }
    }
    std::stable_sort(unread.begin(), unread.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    unreadRegions.clear();
    for (const auto& [bars, region] : unread) {
        unreadRegions.push_back(region);
    }
    return results;
}

std::optional<BarcodeData> Barcode1DReader::decodeCandidate(const VectorDouble& widths,
                                                            std::int32_t symbologySet) const {
    for (const Symbology* symbology : SymbologyTable::cascade()) {
        if (hasSymbology(symbologySet, symbology->flag)) {
            std::unique_ptr<BarcodeParser>& parser = parsers.at(symbology->cascadePlace);
            if (!parser) {
                parser = makeParser(*symbology);
            }
            if (std::optional<BarcodeData> result = parseBarcode(*parser, widths)) {
                return result;
            }
        }
    }
    return std::nullopt;
}

std::optional<BarcodeData> Barcode1DReader::parseBarcode(BarcodeParser& parser,
                                                         const VectorDouble& widths) {
    parser.setWidths(widths);
    if (!parser.parse()) {
        return std::nullopt;
    }
    BarcodeData result;
    result.setText(parser.getCode());
    result.setData(parser.getData());
    result.setSymbologyIdentifier(parser.getSymbologyIdentifier());
    result.setSymbology(parser.getSymbology());
    return result;
}

}  // namespace vorlinde
