#pragma once

#include <cstdint>
#include <string>

namespace vorlinde {

// The largest picture the reader decodes (--max-pixels), checked against the size a
// picture's header announces before any pixel is decoded.
class PixelLimit {
  public:
    explicit PixelLimit(std::int64_t maximumPixels) : maxPixels(maximumPixels) {}

    std::int64_t maximum() const { return maxPixels; }

    // Why a picture of this size is refused, or empty when it is allowed.
    std::string refusal(std::int64_t width, std::int64_t height) const;
    // Why a picture whose header did not tell its size was refused once decoding it
    // needed more memory than the limit allows.
    std::string overLimit() const;

    // The allocation limit in megabytes handed to Qt: room for the largest picture allowed
    // at the widest pixel format Qt decodes into (8 bytes per pixel for 16-bit PNGs), so
    // pictures whose header does not tell their size cannot exhaust memory either.
    int allocationLimitMegabytes() const;

  private:
    std::int64_t maxPixels;
};

}  // namespace vorlinde
