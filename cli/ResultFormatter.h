#pragma once

#include <string>

#include "cli/ReadOptions.h"
#include "core/BarcodeData.h"

namespace vorlinde {

// One output line (with its line feed) for one barcode read from one file.
class ResultFormatter {
  public:
    explicit ResultFormatter(OutputForm outputForm) : form(outputForm) {}

    std::string format(const std::string& file, const BarcodeData& barcode) const;

  private:
    OutputForm form;
};

}  // namespace vorlinde
