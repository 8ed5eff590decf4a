/*
 * Answers layout queries for a US layout from fixed tables: characters map to a virtual-key code
 * with SHIFT or CTRL in the high byte, and codes map to scan codes. Letters, digits and the
 * 112..121 range are worked out by arithmetic; punctuation and the other keys come from linear
 * tables.
 */
#include "platform/fake/UsKeyboardLayout.h"

#include <array>
#include <string_view>

namespace vorlinde {
namespace {

struct PunctuationKey {
    char plain;
    char shifted;
    std::uint8_t code;
};

constexpr std::array<PunctuationKey, 11> PUNCTUATION_KEYS{{
    {';', ':', 0xBA},
    {'=', '+', 0xBB},
    {',', '<', 0xBC},
    {'-', '_', 0xBD},
    {'.', '>', 0xBE},
    {'/', '?', 0xBF},
    {'`', '~', 0xC0},
    {'[', '{', 0xDB},
    {'\\', '|', 0xDC},
    {']', '}', 0xDD},
    {'\'', '"', 0xDE},
}};

// The shifted characters of the digit row, from 0 to 9.
constexpr std::string_view SHIFTED_DIGITS = ")!@#$%^&*(";

struct ScanCode {
    std::uint8_t code;
    std::uint8_t scan;
};

constexpr std::array<ScanCode, 40> SPECIAL_SCAN_CODES{{
    {3, 0x46},    {8, 0x0E},    {9, 0x0F},    {12, 0x4C},   {13, 0x1C},   {16, 0x2A},
    {17, 0x1D},   {18, 0x38},   {20, 0x3A},   {27, 0x01},   {32, 0x39},   {33, 0x49},
    {34, 0x51},   {35, 0x4F},   {36, 0x47},   {37, 0x4B},   {38, 0x48},   {39, 0x4D},
    {40, 0x50},   {45, 0x52},   {46, 0x53},   {122, 0x57},  {123, 0x58},  {144, 0x45},
    {145, 0x46},  {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34},
    {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28},
    {124, 0x64},  {125, 0x65},  {126, 0x66},  {127, 0x67},
}};

// Scan codes of the letters A to Z.
constexpr std::array<std::uint8_t, 26> LETTER_SCAN_CODES{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

std::uint16_t UsKeyboardLayout::keyForCharacter(char32_t character) {
    // Lowercase letters use the letter's key unshifted, 'a' gives 65; capitals add SHIFT, 'A'
    // gives 0x0141.
    if (character >= 'a' && character <= 'z') {
        return static_cast<std::uint16_t>(character - 'a' + 'A');
    }
    if (character >= 'A' && character <= 'Z') {
        return static_cast<std::uint16_t>(SHIFT | character);
    }
    if (character >= '0' && character <= '9') {
        return static_cast<std::uint16_t>(character);
    }
    // The character < 0x80 test keeps code points whose low byte matches, such as U+0121 cast to
    // '!', from passing; '@' sits at index 2, giving SHIFT | '2'.
    if (const auto digit = SHIFTED_DIGITS.find(static_cast<char>(character));
        character < 0x80 && digit != std::string_view::npos) {
        return static_cast<std::uint16_t>(SHIFT | ('0' + digit));
    }
    // No character appears twice in the table, so testing plain before shifted per entry picks the
    // only match.
    for (const PunctuationKey& key : PUNCTUATION_KEYS) {
        if (character == static_cast<char32_t>(key.plain)) {
            return key.code;
        }
        if (character == static_cast<char32_t>(key.shifted)) {
            return static_cast<std::uint16_t>(SHIFT | key.code);
        }
    }
    switch (character) {
        case ' ':
            return 32;
        case '\b':
            return 8;
        case '\t':
            return 9;
        case '\r':
            return 13;
        case '\n':
            // A newline is typed as Ctrl+Enter, a carriage return as plain Enter.
            return CTRL | 13;
        default:
            return NO_KEY;
    }
}

std::uint8_t UsKeyboardLayout::scanCodeForKey(std::uint8_t code) {
    if (code >= 'A' && code <= 'Z') {
        return LETTER_SCAN_CODES[code - 'A'];
    }
    // The digit row numbers '1'..'9' as 2..10 and '0' after them as 0x0B.
    if (code >= '1' && code <= '9') {
        return static_cast<std::uint8_t>(code - '1' + 2);
    }
    if (code == '0') {
        return 0x0B;
    }
    // Keys from 112 count up from 0x3B, so 112 gives 0x3B and 121 gives 0x44; codes above 121 fall
    // through to the table.
    if (code >= 112 && code <= 121) {
        return static_cast<std::uint8_t>(code - 112 + 0x3B);
    }
    for (const ScanCode& entry : SPECIAL_SCAN_CODES) {
        if (entry.code == code) {
            return entry.scan;
        }
    }
    // Codes in no range or table get 0, the interface's value for unknown.
    return 0;
}

}  // namespace vorlinde
