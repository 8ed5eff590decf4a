#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Hotkey.h"

namespace vorlinde {

// Registrations in memory: records what is bound and in which order calls came, refuses
// the combinations another program "holds", and presses bound combinations on request.
class FakeHotkey : public Hotkey {
  public:
    struct Binding {
        int modifiers = 0;
        int keyCode = 0;
        bool operator==(const Binding&) const = default;
        auto operator<=>(const Binding&) const = default;
    };

    // Every registration stays until its identifier is unregistered, earlier ones included.
    std::multimap<int, Binding> bound;
    std::set<Binding> heldElsewhere;
    // "register" and "unregister" in call order.
    std::vector<std::string> calls;

    bool registerHotkey(int identifier, int modifiers, int keyCode) override;
    void unregisterHotkey(int identifier) override;

    // Presses the combination: the handler hears of it when something is bound to it.
    void press(int modifiers, int keyCode) const;
    // Delivers an activation with any identifier, bound or not.
    void deliver(int identifier) const { activate(identifier); }
};

}  // namespace vorlinde
