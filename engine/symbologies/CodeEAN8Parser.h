#pragma once

#include <cstdint>

#include "symbologies/CodeEAN13Parser.h"

namespace vorlinde {

// Decodes EAN-8: four set A digits, the centre guard, four set C digits ending in the
// check digit.
class CodeEAN8Parser : public CodeEAN13Parser {
  public:
    std::int32_t getSymbology() const override;
    std::string getSymbologyIdentifier() const override;
    bool parse() override;

    bool parse8();
};

}  // namespace vorlinde
