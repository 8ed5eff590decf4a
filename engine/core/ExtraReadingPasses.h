#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/BarcodeData.h"

namespace vorlinde {

class Barcode1DObject;
class Barcode1DReader;
class Image;

// Further reading passes for pictures in which the reader's own two passes find nothing:
// symbols drawn at 1.2 to 2 pixels per module after non-integer scaling, blurred by JPEG
// compression or turned by a few degrees. The reader runs them after both of its passes
// came back empty, or, when they read something, on the candidates no parser read
// (scanUnread); they never change a result those passes give.
//
// Two passes, the second only when the first finds nothing:
// - scan lines across the rows and the columns, measured with sub-pixel edges
//   (ScanLineReader) and decoded by the same parsers; a text counts only when it reads
//   the same on several lines, so that no single unlucky line reads a wrong text. On small
//   pictures (photographs, selections) the lines are read a second time with edges at the
//   slope's peaks, which keeps the narrow elements that blur merged into their neighbours,
//   and a third time with edges midway between extremes, which keeps the shallow dips of
//   narrow elements photographed at under two pixels per module;
// - the picture enlarged with bilinear interpolation, read by a reader of its own that runs
//   only the two ordinary passes, with the positions mapped back to the caller's picture.
// The lines come first as they read nearly every symbol the enlargement reads, at a
// fraction of its cost. Small pictures (selections) are enlarged three times, whole, and
// read with both passes.
// Enlarging a whole screen would cost several times the ordinary passes, so on larger
// pictures the scan lines come first, and only the regions where they met long runs of
// bars on several lines are then cut out and read as small pictures.
class ExtraReadingPasses {
  public:
    // `code39FullAscii` as the reader's switch of that name.
    explicit ExtraReadingPasses(std::int32_t symbologySet, bool code39FullAscii = true)
        : symbologies(symbologySet), fullAscii(code39FullAscii) {}

    // Every barcode found by the extra passes, positions in pixel coordinates of `image`;
    // empty when they find nothing. The image is not changed. `candidatesFound` tells
    // whether the ordinary passes found any group of bars at all: without one, the picture
    // is read along its scan lines alone, on large pictures SPARSE_LINE_STEP apart. Text
    // and charts give no group of bars, and the enlarged readings cost them several times
    // the ordinary passes; a symbol blurred past the ordinary passes' bars is still met by
    // the lines.
    BarcodeDataArray scan(const Image& image, bool candidatesFound = true) const;

    // Pictures of up to this many pixels are enlarged three times and read with both passes.
    static constexpr std::int64_t SMALL_PICTURE_PIXELS = 640 * 480;
    // No enlarged picture has more pixels than this.
    static constexpr std::int64_t MAX_ENLARGED_PIXELS = 2560LL * 1600 * 4;

    // Scan lines run this many pixels apart at most where the ordinary passes found bars,
    // and a text must read on this many of them.
    static constexpr int MAX_LINE_STEP = 3;
    // On large pictures in which the ordinary passes found no group of bars (screens of
    // text and charts, mostly), the lines run this many pixels apart: a symbol whose bars
    // escaped those passes still crosses several of them, and the lines of a screen
    // without one cost a third.
    static constexpr int SPARSE_LINE_STEP = 9;
    static constexpr int MIN_LINES_AGREEING = 2;
    // A text read by the slope's peaks must also read on this share of the lines that
    // crossed the same bars.
    static constexpr double MIN_BLURRED_SHARE = 0.1;
    // A text read midway between extremes must read on this share of all the lines that
    // crossed the same bars; on the larger one when its symbology has no check character.
    static constexpr double MIN_EXTREMA_SHARE = 0.2;
    static constexpr double MIN_UNCHECKED_EXTREMA_SHARE = 0.5;

    // A scan-line run needs this many elements to mark a region, and at most this many
    // regions are read enlarged.
    static constexpr std::size_t MIN_REGION_ELEMENTS = 25;
    static constexpr std::size_t MAX_REGIONS = 4;

    // A part of the picture: columns left .. right - 1, rows top .. bottom - 1.
    struct Region {
        int left;
        int top;
        int right;
        int bottom;
    };

    // The passes, each on its own. The whole picture enlarged: three times and read with
    // both ordinary passes when small, twice with one pass otherwise, and not at all when
    // the enlargement would be too big for memory.
    BarcodeDataArray scanEnlarged(const Image& image) const;
    // The scan lines; `regions`, when given, receives the regions worth reading enlarged,
    // those crossed by more lines first.
    BarcodeDataArray scanLines(const Image& image, std::vector<Region>* regions = nullptr) const;
    // The regions, each cut out and read as a small picture (enlarged and read with the
    // first ordinary pass, as parts of a screen have full contrast; then along scan
    // lines of every row and column), as long as their total area stays within a
    // sixteenth of the picture; positions in the whole picture.
    BarcodeDataArray scanRegions(const Image& image, const std::vector<Region>& regions) const;

    // The parts of a picture where the ordinary passes found bars but read nothing
    // (`unread`, from unreadRegion), read as scanRegions reads its regions, for the symbols
    // beside those the ordinary passes read (`known`): a region that holds a known result's
    // position is left out, and so is a text a known result already has. At most
    // MAX_UNREAD_REGIONS regions, whose total area stays within a quarter of the picture
    // (SMALL_PICTURE_PIXELS on smaller pictures).
    BarcodeDataArray scanUnread(const Image& image, const std::vector<Region>& unread,
                                const BarcodeDataArray& known) const;
    static constexpr std::size_t MAX_UNREAD_REGIONS = 16;

    // The region around a candidate's bars, with room for quiet zones, within the picture.
    static Region unreadRegion(const Barcode1DObject& candidate, int width, int height);

  private:
    // The picture enlarged, read with both ordinary passes or the first alone (on screens,
    // which have full contrast, the contrast stretch of the second would double the cost
    // for little gain).
    BarcodeDataArray scanEnlarged(const Image& image, bool bothPasses) const;
    // The scan lines, read midway between extremes too when `extremaToo`, then the enlarged
    // picture (read with both ordinary passes or the first alone) when they give nothing.
    BarcodeDataArray scanWhole(const Image& image, bool bothPasses, bool extremaToo) const;
    // The scan lines, read midway between extremes too when `extremaToo`, `lineStep` pixels
    // apart (0: as the picture's size asks).
    BarcodeDataArray scanLines(const Image& image, std::vector<Region>* regions, bool extremaToo,
                               int lineStep = 0) const;
    // A reader of the passes' own, with the symbologies and switches of this one.
    Barcode1DReader makeReader() const;

    std::int32_t symbologies;
    bool fullAscii;
};

}  // namespace vorlinde
