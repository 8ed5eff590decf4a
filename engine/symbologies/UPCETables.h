#pragma once

#include "core/EngineTypes.h"
#include "symbologies/EANTables.h"

namespace vorlinde {

// UPC-E digits are odd (number set A) or even (number set B).
inline constexpr const PatternTable10& upceOddSet = setA;
inline constexpr const PatternTable10& upceEvenSet = setB;

// Parity letters ("O" odd, "E" even) of the six digits per check digit 0 to 9, for number
// system 0 and, each letter opposite, number system 1.
const VectorString& upceParity0();
const VectorString& upceParity1();

}  // namespace vorlinde
