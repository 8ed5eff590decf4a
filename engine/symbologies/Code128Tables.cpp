/*
 * Builds the Code 128 lookup tables: the module pattern of each symbol value, the three start
 * patterns, and for each code set what every value from 0 to 102 means. The meaning tables are
 * built once, on the first call of meaning(), and each pattern list on the first call of its
 * getter. A parser finds a value as the index of its pattern, then looks up that value's meaning
 * in the code set that is active.
 */
#include "symbologies/Code128Tables.h"

#include <cstddef>

namespace vorlinde::code128 {

namespace {

using Meanings = std::array<ValueMeaning, valueCount>;

// One data character whose byte is `code`, used by sets A and B.
ValueMeaning character(std::int32_t code) {
    return {Function::None, std::string(1, static_cast<char>(code))};
}

// The function characters of values 96 to 102 that sets A and B share; FNC4 and the
// change to the other of the two differ.
void setFunctions(Meanings& meanings, Function at100, Function at101) {
    // Values 96 to 99 and 102 mean the same in sets A and B, so only values 100 and 101 are passed
    // in.
    meanings[96] = {Function::FNC3, {}};
    meanings[97] = {Function::FNC2, {}};
    meanings[98] = {Function::Shift, {}};
    meanings[99] = {Function::CodeC, {}};
    meanings[100] = {at100, {}};
    meanings[101] = {at101, {}};
    meanings[102] = {Function::FNC1, {}};
}

Meanings setAMeanings() {
    Meanings meanings;
    for (std::int32_t value = 0; value < 96; ++value) {
        // Values 0 to 63 become ASCII 32 to 95, and values 64 to 95 the control characters 0 to
        // 31. For example, value 33 gives 'A' (65) and value 65 gives code 1.
        meanings[static_cast<std::size_t>(value)] = character(value < 64 ? value + 32 : value - 64);
    }
    setFunctions(meanings, Function::CodeB, Function::FNC4);
    return meanings;
}

Meanings setBMeanings() {
    Meanings meanings;
    for (std::int32_t value = 0; value < 96; ++value) {
        // Each value maps to its code plus 32, so value 95 gives 127.
        meanings[static_cast<std::size_t>(value)] = character(value + 32);
    }
    setFunctions(meanings, Function::FNC4, Function::CodeA);
    return meanings;
}

Meanings setCMeanings() {
    Meanings meanings;
    for (std::int32_t value = 0; value < 100; ++value) {
        // The tens digit comes first: value 7 gives "07".
        meanings[static_cast<std::size_t>(value)] = {
            Function::None,
            std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}};
    }
    // Set C has no SHIFT, FNC2, FNC3 or FNC4; values 100 to 102 are its only function characters.
    meanings[100] = {Function::CodeB, {}};
    meanings[101] = {Function::CodeA, {}};
    meanings[102] = {Function::FNC1, {}};
    return meanings;
}

}  // namespace

// A pattern's position in this list is its symbol value, so the order must stay fixed; the check
// sum is built from these indices.
const VectorString& characterPatterns() {
    static const VectorString patterns = {
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
        "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
        "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
        "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
        "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
        "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
        "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
        "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
        "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
        "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
        "113141", "114131", "311141", "411131"};
    return patterns;
}

const VectorString& startPatterns() {
    // Indices 0, 1 and 2 stand for start A, B and C; the parser adds the index to 103 to seed the
    // check sum.
    static const VectorString patterns = {"211412", "211214", "211232"};
    return patterns;
}

const ValueMeaning& meaning(CodeSet set, std::int32_t value) {
    static const Meanings a = setAMeanings();
    static const Meanings b = setBMeanings();
    static const Meanings c = setCMeanings();
    // `value` must lie in 0 to 102, because the table is indexed directly.
    const Meanings& meanings = set == CodeSet::A ? a : set == CodeSet::B ? b : c;
    return meanings[static_cast<std::size_t>(value)];
}

}  // namespace vorlinde::code128
