#pragma once

#include <cstdint>

#include "app/logic/ShortcutText.h"
#include "core/BarcodeData.h"

namespace vorlinde {

// The settings that the setup dialog edits, with the dialog's defaults.
struct SettingsValues {
    static constexpr int MIN_KEY_DELAY = 100;
    static constexpr int MAX_KEY_DELAY = 10000;
    static constexpr int DEFAULT_KEY_DELAY = 1000;
    // Every symbology: a new user's first product code must read without a visit to the setup.
    static constexpr std::int32_t DEFAULT_SYMBOLOGIES = ALL_SYMBOLOGIES;

    int shortcut = ShortcutText::DEFAULT_SHORTCUT;
    int keyDelay = DEFAULT_KEY_DELAY;
    // The flags of the checked symbology boxes (SymbologyTable's flags).
    std::int32_t symbologies = DEFAULT_SYMBOLOGIES;

    bool operator==(const SettingsValues&) const = default;
};

}  // namespace vorlinde
