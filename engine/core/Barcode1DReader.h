#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/BarcodeData.h"
#include "core/EngineTypes.h"
#include "core/ExtraReadingPasses.h"
#include "core/SymbologyTable.h"

namespace vorlinde {

class BarcodeParser;
class Image;

// The engine's entry point: finds the one-dimensional barcodes in a picture and decodes
// them with the parsers of the enabled symbologies.
//
//     Barcode1DReader reader;
//     reader.setSymbologies(CODE128 | EAN13);
//     BarcodeDataArray results = reader.scan(image);
//
// A pass binarises the picture, cuts it into black regions, groups bar-shaped regions into
// candidates and offers each candidate's widths to the parsers in a fixed order. When a
// whole pass finds nothing, a second pass runs on a fresh copy of the picture with the
// contrast stretch switched the other way, unless it would see exactly the colours the first
// pass saw (then it could only find nothing again). When both passes find nothing, the extra
// reading passes (ExtraReadingPasses) try the picture once more in ways of their own; when
// the passes read something, the extra passes try the candidates no parser read, for the
// other symbols of the picture. They never change a result of the two passes (theirs come
// after) and can be switched off. The caller's
// picture is never changed.
class Barcode1DReader {
  public:
    Barcode1DReader();
    ~Barcode1DReader();
    Barcode1DReader(Barcode1DReader&&) noexcept;
    Barcode1DReader& operator=(Barcode1DReader&&) noexcept;

    // The symbology set (bitwise or of the flags in BarcodeData.h); CODE128 after
    // construction. No check: bits without meaning are ignored.
    void setSymbologies(std::int32_t set) { symbologies = set; }
    std::int32_t getSymbologies() const { return symbologies; }

    // Whether the next pass stretches the contrast first. Only `scan` changes it: it turns
    // it over for the second pass and leaves it so, which a reused reader carries into its
    // next scan.
    bool getContrastStretch() const { return contrastStretch; }

    // Whether `scan` tries the extra reading passes when its two passes find nothing; on
    // after construction. Off, the reader gives exactly the two passes' results.
    void setExtraPasses(bool on) { extraPasses = on; }
    bool getExtraPasses() const { return extraPasses; }

    // Whether Code 39 symbols are read as full ASCII (pairs such as "+A" for "a"); on after
    // construction. Off, every Code 39 symbol reads plainly.
    void setCode39FullAscii(bool on);
    bool getCode39FullAscii() const { return code39FullAscii; }

    // Every barcode found, in the order their candidates were visited (the reverse of the
    // finder's order), then those the extra passes found; empty when nothing decodes. Positions are
    // pixel coordinates of `image`. Recognition failures never throw.
    BarcodeDataArray scan(const Image& image);

    // One pass of the pipeline over `image` with the current contrast setting.
    BarcodeDataArray scanInternal(const Image& image);

    // Runs one parser over one width sequence; the decoded data, text, symbology and
    // symbology identifier, or nothing when the parser fails.
    static std::optional<BarcodeData> parseBarcode(BarcodeParser& parser,
                                                   const VectorDouble& widths);

    // The parser cascade over one width sequence, for the extra passes' own measurements:
    // the first enabled parser in cascade order that decodes the widths wins.
    std::optional<BarcodeData> decodeWidths(const VectorDouble& widths) const {
        return decodeCandidate(widths, symbologies);
    }
    // The same, limited to the enabled symbologies among `among`.
    std::optional<BarcodeData> decodeWidths(const VectorDouble& widths, std::int32_t among) const {
        return decodeCandidate(widths, symbologies & among);
    }

  private:
    // A pass over a picture that this reader may change (stretched in place).
    BarcodeDataArray scanOwned(Image& image);
    // Whether a second pass over `image` would see exactly the colours the first saw.
    bool secondPassRepeatsFirst(const Image& image) const;
    // Binarisation, regions, candidates, widths and the parser cascade.
    BarcodeDataArray scanPicture(const Image& image);
    // The first enabled parser in cascade order that decodes the widths wins.
    std::optional<BarcodeData> decodeCandidate(const VectorDouble& widths,
                                               std::int32_t symbologySet) const;
    // The symbology's parser, with this reader's switches.
    std::unique_ptr<BarcodeParser> makeParser(const Symbology& symbology) const;

    // The parsers by cascade place, made on first use and kept: a parse starts from a fresh
    // reading each time, and the extra passes offer thousands of width sequences.
    mutable std::array<std::unique_ptr<BarcodeParser>, SymbologyTable::SIZE> parsers;
    // The regions of the last pass's candidates that no parser read, for the extra passes.
    std::vector<ExtraReadingPasses::Region> unreadRegions;
    // Whether a pass of the current scan found any candidate, read or not.
    bool candidatesFound = false;
    std::int32_t symbologies = CODE128;
    bool contrastStretch = false;
    bool extraPasses = true;
    bool code39FullAscii = true;
    bool debug = false;
};

}  // namespace vorlinde
