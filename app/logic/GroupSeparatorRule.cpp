/*
 * Turns a stored setting into a mode and rewrites barcode data for typing, one separator at a
 * time.
 */
#include "app/logic/GroupSeparatorRule.h"

#include "app/logic/Latin1Text.h"

namespace vorlinde {

// Unknown stored values fall back to sending the character itself.
GroupSeparatorRule::Mode GroupSeparatorRule::modeOf(std::int32_t stored) {
    switch (stored) {
        case static_cast<std::int32_t>(Mode::Nothing):
            return Mode::Nothing;
        case static_cast<std::int32_t>(Mode::Text):
            return Mode::Text;
        default:
            return Mode::Character;
    }
}

std::string GroupSeparatorRule::keystrokeText(std::string_view data) const {
    std::string keystrokes;
    std::size_t start = 0;
    // Each run between separators is copied as UTF-8, with the mode's replacement put in between.
    // The <= lets a trailing separator be handled: "A" followed by GS gives "A", the replacement,
    // then an empty last run.
    while (start <= data.size()) {
        const std::size_t separator = data.find(GROUP_SEPARATOR, start);
        const std::size_t end = separator == std::string_view::npos ? data.size() : separator;
        keystrokes += Latin1Text::toUtf8(data.substr(start, end - start));
        if (separator == std::string_view::npos) {
            break;
        }
        if (mode_ == Mode::Character) {
            keystrokes += GROUP_SEPARATOR;
        } else if (mode_ == Mode::Text) {
            keystrokes += text_;
        }
        start = separator + 1;
    }
    return keystrokes;
}

}  // namespace vorlinde
