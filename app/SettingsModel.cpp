/*
 * Holds the program's one live Settings, loaded from the store on construction; apply() takes the
 * dialog's copy with its key delay clamped, saves it, and emits `applied` with the replaced
 * settings even when saving failed.
 */
#include "app/SettingsModel.h"

#include "app/logic/SettingsRules.h"

namespace vorlinde {

SettingsModel::SettingsModel(SettingsStore& store)
    : store_(store), current_(Settings::load(store)) {}

std::optional<std::string> SettingsModel::apply(const Settings& settings) {
    const Settings previous = current_;
    current_ = settings;
    current_.values.keyDelay = SettingsRules::clampKeyDelay(settings.values.keyDelay);
    std::optional<std::string> failure = current_.save(store_);
    emit applied(previous);
    return failure;
}

bool SettingsModel::applyStartupHelp(bool startupHelp) {
    current_.startupHelp = startupHelp;
    return SettingsRules::saveStartupHelp(store_, startupHelp);
}

}  // namespace vorlinde
