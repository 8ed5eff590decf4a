/*
 * Holds the --max-pixels limit and turns it into refusal messages and a megabyte allocation limit.
 */
#include "cli/PixelLimit.h"

#include <algorithm>
#include <limits>

namespace vorlinde {

std::string PixelLimit::refusal(std::int64_t width, std::int64_t height) const {
    // A picture exactly at the limit passes: 10000 x 10000 equals the default 100,000,000.
    if (width * height <= maxPixels) {
        return {};
    }
    return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels is over the limit of " + std::to_string(maxPixels) + " pixels (--max-pixels)";
}

std::string PixelLimit::overLimit() const {
    return "picture is over the limit of " + std::to_string(maxPixels) + " pixels (--max-pixels)";
}

int PixelLimit::allocationLimitMegabytes() const {
    constexpr std::int64_t widestBytesPerPixel = 8;
    // With the default limit, 100,000,000 / 1,048,576 = 95, times 8 is 760, plus 8 gives 768 MB.
    const std::int64_t megabytes = maxPixels / (1 << 20) * widestBytesPerPixel +
                                   widestBytesPerPixel;  // rounds up, and never 0 (no limit)
    return static_cast<int>(std::min<std::int64_t>(megabytes, std::numeric_limits<int>::max()));
}

}  // namespace vorlinde
