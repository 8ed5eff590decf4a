/*
 * Holds the Code 39 lookup tables as function-local statics, built on first call and shared
 * afterwards. The character table has 44 rows padded with six empty ones; its pattern column is
 * copied in row order as readModules candidates. The 128-entry full-ASCII table is built range by
 * range. fullAsciiCharacter reverses that table by linear search and adds the alternative pairs.
 */
#include "symbologies/Code39Tables.h"

#include <string>

namespace vorlinde::code39 {

const PatternTable50& characterTable() {
    // Each module string has nine elements, 1 for narrow and 2 for wide; the row index is what
    // readCharacter returns.
    static constexpr PatternTable50 table = {{
        {"0", "111221211"}, {"1", "211211112"}, {"2", "112211112"}, {"3", "212211111"},
        {"4", "111221112"}, {"5", "211221111"}, {"6", "112221111"}, {"7", "111211212"},
        {"8", "211211211"}, {"9", "112211211"}, {"A", "211112112"}, {"B", "112112112"},
        {"C", "212112111"}, {"D", "111122112"}, {"E", "211122111"}, {"F", "112122111"},
        {"G", "111112212"}, {"H", "211112211"}, {"I", "112112211"}, {"J", "111122211"},
        {"K", "211111122"}, {"L", "112111122"}, {"M", "212111121"}, {"N", "111121122"},
        {"O", "211121121"}, {"P", "112121121"}, {"Q", "111111222"}, {"R", "211111221"},
        {"S", "112111221"}, {"T", "111121221"}, {"U", "221111112"}, {"V", "122111112"},
        {"W", "222111111"}, {"X", "121121112"}, {"Y", "221121111"}, {"Z", "122121111"},
        {"-", "121111212"}, {".", "221111211"}, {" ", "122111211"}, {"$", "121212111"},
        {"/", "121211121"}, {"+", "121112121"}, {"%", "111212121"}, {"*", "121121211"},
        {"", ""},           {"", ""},           {"", ""},           {"", ""},
        {"", ""},           {"", ""},
    }};
    return table;
}

const VectorString& characterPatterns() {
    static const VectorString patterns = [] {
        VectorString result;
        // The empty rows are copied too, so each candidate's index equals its table row.
        for (const auto& row : characterTable()) {
            result.emplace_back(row[1]);
        }
        return result;
    }();
    return patterns;
}

namespace {

std::string pair(char first, char second) {
    return std::string{first, second};
}

VectorString buildFullAsciiTable() {
    // One entry per character code 0 to 127, filled below by ranges.
    VectorString table(128);
    table[0] = "%U";
    // Codes 1 to 26 map to "$A" through "$Z"; for example code 1 is "$A".
    for (int code = 1; code <= 26; ++code) {
        table[code] = pair('$', static_cast<char>('A' + code - 1));
    }
    // Codes 27 to 31 map to "%A" through "%E".
    for (int code = 27; code <= 31; ++code) {
        table[code] = pair('%', static_cast<char>('A' + code - 27));
    }
    table[32] = " ";
    // Codes 33 to 44 map to "/A" through "/L"; for example code 33 is "/A".
    for (int code = 33; code <= 44; ++code) {
        table[code] = pair('/', static_cast<char>('A' + code - 33));
    }
    table[45] = "-";
    table[46] = ".";
    table[47] = "/O";
    // Digits, and the capitals below, stand for themselves as single characters.
    for (int code = 48; code <= 57; ++code) {
        table[code] = std::string(1, static_cast<char>(code));
    }
    table[58] = "/Z";
    for (int code = 59; code <= 63; ++code) {
        // Codes 59 to 63 map to "%F" through "%J".
        table[code] = pair('%', static_cast<char>('F' + code - 59));
    }
    table[64] = "%V";
    for (int code = 65; code <= 90; ++code) {
        table[code] = std::string(1, static_cast<char>(code));
    }
    for (int code = 91; code <= 95; ++code) {
        // Codes 91 to 95 map to "%K" through "%O".
        table[code] = pair('%', static_cast<char>('K' + code - 91));
    }
    table[96] = "%W";
    for (int code = 97; code <= 122; ++code) {
        // Lower case maps to "+A" through "+Z"; for example 'a' (code 97) is "+A".
        table[code] = pair('+', static_cast<char>('A' + code - 97));
    }
    for (int code = 123; code <= 127; ++code) {
        // Codes 123 to 127 map to "%P" through "%T".
        table[code] = pair('%', static_cast<char>('P' + code - 123));
    }
    return table;
}

}  // namespace

const VectorString& fullAsciiTable() {
    static const VectorString table = buildFullAsciiTable();
    return table;
}

std::optional<char> fullAsciiCharacter(std::string_view pair) {
    // Single characters never match here, so plain digits and capitals are not treated as pairs.
    if (pair.size() != 2) {
        return std::nullopt;
    }
    const VectorString& table = fullAsciiTable();
    for (std::size_t code = 0; code < table.size(); ++code) {
        if (table[code] == pair) {
            return static_cast<char>(code);
        }
    }
    // The alternative forms are checked only after the table search, so they apply only to pairs
    // the table lacks.
    if (pair == "/M" || pair == "/N") {
        return pair[1] == 'M' ? '-' : '.';
    }
    if (pair == "%X" || pair == "%Y" || pair == "%Z") {
        return '\x7f';
    }
    return std::nullopt;
}

}  // namespace vorlinde::code39
