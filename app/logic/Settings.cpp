/*
 * Loads and saves the user's settings by handing the store to SettingsRules; any value that is not
 * loaded keeps the default of SettingsValues.
 */
#include "app/logic/Settings.h"

#include "app/logic/SettingsRules.h"

namespace vorlinde {

Settings Settings::load(SettingsStore& store) {
    Settings loaded;
    loaded.startupHelp = SettingsRules::loadStartupHelp(store);
    SettingsRules::load(store, loaded.values);
    return loaded;
}

std::optional<std::string> Settings::save(SettingsStore& store) const {
    return SettingsRules::save(store, values, startupHelp);
}

}  // namespace vorlinde
