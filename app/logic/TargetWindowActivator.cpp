/*
 * Makes two passes over one snapshot of the top-level windows. The first looks for an exact title
 * match; only if it finds none does the second look for a title that begins with the text, folding
 * ASCII case. The window found first is then activated.
 */
#include "app/logic/TargetWindowActivator.h"

#include <algorithm>
#include <vector>

namespace vorlinde {
namespace {

// Only a to z are folded, so letters outside ASCII must match exactly.
char foldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool beginsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return foldAscii(a) == foldAscii(b); });
}

}  // namespace

bool TargetWindowActivator::activateTargetWindow(WindowList& windows, std::string_view title) {
    const std::vector<TopLevelWindow> candidates = windows.topLevelWindows();
    auto found = std::find_if(candidates.begin(), candidates.end(),
                              [title](const TopLevelWindow& w) { return w.title == title; });
    // An empty `title` matches the start of every title, so this pass then picks the first window.
    if (found == candidates.end()) {
        found =
            std::find_if(candidates.begin(), candidates.end(), [title](const TopLevelWindow& w) {
                return beginsWithIgnoringAsciiCase(w.title, title);
            });
    }
    // False when no window matched or when the window list reports that activation failed.
    return found != candidates.end() && windows.activate(found->id);
}

}  // namespace vorlinde
