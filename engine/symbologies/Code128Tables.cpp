#include "symbologies/Code128Tables.h"

#include <cstddef>

namespace vorlinde::code128 {

namespace {

using ValueTexts = std::array<std::string, valueCount>;

// Values 96 and up are function characters in every set (the markers); in set C the
// first three of them are digits.
std::string marker(std::int32_t value) {
    return "_" + std::to_string(value);
}

ValueTexts setATexts() {
    ValueTexts texts;
    for (std::int32_t value = 0; value < valueCount; ++value) {
        const auto index = static_cast<std::size_t>(value);
        if (value < 64) {
            texts[index] = std::string(1, static_cast<char>(32 + value));
        } else if (value < 96) {
            texts[index] = std::string(1, static_cast<char>(value - 64));
        } else {
            texts[index] = marker(value);
        }
    }
    return texts;
}

ValueTexts setBTexts() {
    ValueTexts texts;
    for (std::int32_t value = 0; value < valueCount; ++value) {
        const auto index = static_cast<std::size_t>(value);
        texts[index] = value < 96 ? std::string(1, static_cast<char>(32 + value)) : marker(value);
    }
    // The braces read as parentheses, the vertical bar and DEL as markers.
    texts[91] = "(";
    texts[92] = "_92";
    texts[93] = ")";
    texts[95] = "_95";
    return texts;
}

ValueTexts setCTexts() {
    ValueTexts texts;
    for (std::int32_t value = 0; value < valueCount; ++value) {
        const auto index = static_cast<std::size_t>(value);
        if (value < 100) {
            texts[index] = std::string{static_cast<char>('0' + value / 10),
                                       static_cast<char>('0' + value % 10)};
        } else {
            texts[index] = marker(value);
        }
    }
    return texts;
}

}  // namespace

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
    static const VectorString patterns = {"211412", "211214", "211232"};
    return patterns;
}

const std::string& valueText(CodeSet set, std::int32_t value) {
    static const ValueTexts a = setATexts();
    static const ValueTexts b = setBTexts();
    static const ValueTexts c = setCTexts();
    const ValueTexts& texts = set == CodeSet::A ? a : set == CodeSet::B ? b : c;
    return texts[static_cast<std::size_t>(value)];
}

}  // namespace vorlinde::code128
