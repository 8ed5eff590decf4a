#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/EngineTypes.h"

namespace vorlinde::code128 {

constexpr std::int32_t valueCount = 103;

constexpr std::int32_t SHIFT = 98;
constexpr std::int32_t CODE_C = 99;
constexpr std::int32_t CODE_B = 100;
constexpr std::int32_t CODE_A = 101;

enum class CodeSet { A, B, C };

// The function a symbol value has in a code set; None for a value that stands for data.
enum class Function { None, FNC1, FNC2, FNC3, FNC4, Shift, CodeA, CodeB, CodeC };

// What a symbol value means in one code set, as ISO/IEC 15417 defines it: set A holds
// ASCII 32 to 95 and the control characters 0 to 31, set B ASCII 32 to 127 (DEL at value
// 95), set C the digit pairs 00 to 99; the values above are function characters.
struct ValueMeaning {
    Function function = Function::None;
    // The data of a value of Function::None: one character in sets A and B, two digits in C.
    std::string characters;
};

// The module strings of the symbol values 0 to 102, in value order.
const VectorString& characterPatterns();
// Start A, B and C (values 103, 104 and 105), in that order.
const VectorString& startPatterns();
inline const std::string stopPattern = "2331112";

// The meaning of `value` (0 to 102) in `set`.
const ValueMeaning& meaning(CodeSet set, std::int32_t value);

}  // namespace vorlinde::code128
