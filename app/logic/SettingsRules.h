#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/logic/SettingsValues.h"
#include "platform/SettingsStore.h"

namespace vorlinde {

// How the settings are loaded from and saved to the store.
class SettingsRules {
  public:
    static constexpr const char* SHORTCUT = "Shortcut";
    static constexpr const char* KEY_DELAY = "KeyDelay";
    static constexpr const char* BARCODES = "Barcodes";
    static constexpr const char* STARTUP_HELP = "StartupHelp";
    static constexpr const char* GROUP_SEPARATOR = "GroupSeparator";
    static constexpr const char* GROUP_SEPARATOR_TEXT = "GroupSeparatorText";
    static constexpr const char* CODE39_FULL_ASCII = "Code39FullAscii";
    static constexpr const char* SCAN_SHORTCUT = "ScanShortcut";
    static constexpr const char* SUFFIX = "Suffix";

    // The StartupHelp flag: true when stored as non-zero or when it cannot be read.
    static bool loadStartupHelp(SettingsStore& store);

    // Loads into values, which hold what the dialog shows before loading. "Barcodes",
    // "KeyDelay" and "Shortcut" are read in this order and the first failed read ends the
    // loading: what was read before it stays, the stored symbologies are then ignored.
    // "GroupSeparator", "GroupSeparatorText", "Code39FullAscii", "ScanShortcut" and "Suffix"
    // are read each on its own; one that is missing or of the wrong type keeps the value in
    // `values` (settings saved before they existed have none of them). A suffix number
    // nobody knows reads as no suffix: a stray Enter could submit a form.
    static void load(SettingsStore& store, SettingsValues& values);

    // Writes all values in a fixed order ("Shortcut", "KeyDelay", "Barcodes",
    // "StartupHelp", then the five above), stopping at the first failure. Returns the
    // message for the user when a write failed.
    static std::optional<std::string> save(SettingsStore& store, const SettingsValues& values,
                                           bool startupHelp);

    // Writes the StartupHelp flag alone, as the quick-start guide does when it closes.
    static bool saveStartupHelp(SettingsStore& store, bool startupHelp);

    static int clampKeyDelay(std::int64_t milliseconds);

  private:
    static void loadHandOver(SettingsStore& store, SettingsValues& values);
};

}  // namespace vorlinde
