#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlinde {

// What follows each barcode typed into a window, as hardware scanners let their users
// choose: nothing, Enter (to submit a form field or end a line) or Tab (to move on to the
// next field).
class KeystrokeSuffix {
  public:
    // The values stored in the settings; keep them.
    enum class Choice : std::int32_t { Nothing = 0, Enter = 1, Tab = 2 };

    // The choice a stored value stands for; nothing known stands for Nothing.
    static Choice choiceOf(std::int32_t stored);

    // The characters typed for the choice: "", a line break, a tab.
    static std::string_view text(Choice choice);

    // The text to type for the barcodes in order, each given as its keystroke text: each
    // followed by the suffix. Without a suffix several barcodes are still kept apart, by a
    // line break between them.
    static std::string typedText(Choice choice, const std::vector<std::string>& barcodes);
};

}  // namespace vorlinde
