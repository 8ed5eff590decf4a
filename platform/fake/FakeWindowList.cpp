/*
 * Activation succeeds only for an id among windows; a failed one is neither recorded nor made
 * active.
 */
#include "platform/fake/FakeWindowList.h"

#include <algorithm>

namespace vorlinde {

bool FakeWindowList::activate(std::uint64_t id) {
    const bool exists = std::any_of(windows.begin(), windows.end(),
                                    [id](const TopLevelWindow& window) { return window.id == id; });
    if (exists) {
        activated.push_back(id);
        active = id;
    }
    return exists;
}

}  // namespace vorlinde
