#pragma once

#include <string>

#include "cli/ReadOptions.h"
#include "core/BarcodeData.h"

namespace vorlinde {

// One output line (with its line feed) for one barcode read from one file. The plain and
// raw forms print the symbol's data exactly, in UTF-8, control characters as themselves;
// the JSON form gives the data as "text" with JSON escapes, the engine's escaped text,
// the symbology identifier and whether the data are GS1.
class ResultFormatter {
  public:
    explicit ResultFormatter(OutputForm outputForm) : form(outputForm) {}

    std::string format(const std::string& file, const BarcodeData& barcode) const;

  private:
    static std::string printable(const std::string& data);

    OutputForm form;
};

}  // namespace vorlinde
