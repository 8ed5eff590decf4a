#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>

#include "core/BarcodeData.h"
#include "core/EngineTypes.h"

namespace vorlinde {

// The parsers' readings of the width sequences met so far along a picture's scan lines. The
// lines across a symbol drawn with its edges on whole pixels, as PDF viewers draw them,
// measure exactly alike, and each sequence needs the parsers once.
//
// Most sequences read nothing (lines of text give hundreds). They are kept as a hash of their
// widths, not as a copy: a copy of each made the cache the largest memory of the scan of a
// small picture, and every page of it costs a fault in a fresh process. Two sequences with
// the same hash could at worst have the second one read as nothing; a sequence that reads is
// kept whole, so a reading is never handed to widths other than its own.
class WidthReadings {
  public:
    // The reading of `widths` when they were read before: a text, or nothing when the parsers
    // read none. nullptr when they were not read yet.
    const std::optional<BarcodeData>* find(const VectorDouble& widths) const;
    // Keeps the parsers' reading of `widths`.
    void store(const VectorDouble& widths, std::optional<BarcodeData> reading);

  private:
    static std::uint64_t hash(const VectorDouble& widths);

    std::unordered_set<std::uint64_t> unread;
    std::map<VectorDouble, std::optional<BarcodeData>> read;
    const std::optional<BarcodeData> nothing;
};

}  // namespace vorlinde
