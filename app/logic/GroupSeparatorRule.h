#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vorlinde {

// What the keystrokes send for a group separator (character 29, the end of a field in GS1
// data), as hardware scanners let their users choose: the character itself, nothing, or a
// text of the user's choice. The other characters of the data are sent as they are.
class GroupSeparatorRule {
  public:
    // The values stored in the settings; keep them.
    enum class Mode : std::int32_t { Character = 0, Nothing = 1, Text = 2 };

    static constexpr char GROUP_SEPARATOR = 29;

    GroupSeparatorRule(Mode mode, std::string text) : mode_(mode), text_(std::move(text)) {}

    // The mode a stored value stands for; nothing known stands for the character itself.
    static Mode modeOf(std::int32_t stored);

    // The UTF-8 text for the keystrokes from `data` (ISO/IEC 8859-1 bytes): every group
    // separator replaced as the mode says. The user's text is taken as UTF-8 and typed as it
    // reads, never as key commands.
    std::string keystrokeText(std::string_view data) const;

  private:
    Mode mode_;
    std::string text_;
};

}  // namespace vorlinde
