#pragma once

#include <optional>
#include <string>

#include "app/logic/SettingsValues.h"

namespace vorlinde {

class SettingsStore;

// Everything the user sets: the values of the settings dialog and whether the guide opens
// at start. Loaded and saved by the rules of SettingsRules.
struct Settings {
    SettingsValues values;
    bool startupHelp = true;

    // What the store holds, the defaults where it holds nothing usable.
    static Settings load(SettingsStore& store);
    // Writes every value; the message for the user when a write failed.
    std::optional<std::string> save(SettingsStore& store) const;

    bool operator==(const Settings&) const = default;
};

}  // namespace vorlinde
