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

// The module strings of the symbol values 0 to 102, in value order.
const VectorString& characterPatterns();
// Start A, B and C (values 103, 104 and 105), in that order.
const VectorString& startPatterns();
inline const std::string stopPattern = "2331112";

// The text a value stands for in a code set; markers such as "_96" stand for the
// function characters that carry no text of their own.
const std::string& valueText(CodeSet set, std::int32_t value);

}  // namespace vorlinde::code128
