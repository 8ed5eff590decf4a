#pragma once

#include <string>
#include <vector>

namespace vorlinde {

// Element widths in pixels, bar first (the bars reader's output, the parsers' input).
using VectorDouble = std::vector<double>;
// Module-string tables of the parsers.
using VectorString = std::vector<std::string>;

}  // namespace vorlinde
