/*
 * Keeps the current page index within 0 to count - 1; any move past an end is ignored.
 */
#include "app/logic/HelpPages.h"

namespace vorlinde {

void HelpPages::next() {
    if (!isLast()) {
        ++current_;
    }
}

void HelpPages::previous() {
    if (!isFirst()) {
        --current_;
    }
}

void HelpPages::show(int index) {
    if (index >= 0 && index < count_) {
        current_ = index;
    }
}

}  // namespace vorlinde
