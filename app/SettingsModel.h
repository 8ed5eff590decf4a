#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "app/logic/Settings.h"

namespace vorlinde {

class SettingsStore;

// The program's one copy of the settings: loaded once at start, read by the hotkey, the
// read command and the dialogs. The settings dialog edits a copy and hands it back
// through apply(); whoever depends on a value listens to `applied`.
class SettingsModel : public QObject {
    Q_OBJECT

  public:
    explicit SettingsModel(SettingsStore& store);

    const Settings& current() const { return current_; }

    // Takes the settings and saves them. They are in effect even when saving fails; the
    // message for the user tells so.
    std::optional<std::string> apply(const Settings& settings);
    // Takes and saves the guide's "show on start" flag alone, which only the next start
    // reads: nobody is told. False when saving failed.
    bool applyStartupHelp(bool startupHelp);

  signals:
    // The settings dialog's values are in effect, changed or not; `previous` is what they
    // replaced.
    void applied(const Settings& previous);

  private:
    SettingsStore& store_;
    Settings current_;
};

}  // namespace vorlinde
