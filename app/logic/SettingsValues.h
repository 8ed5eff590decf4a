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
    static constexpr std::int32_t DEFAULT_SYMBOLOGIES = CODE128 + CODE39 + INTERLEAVED25;

    int shortcut = ShortcutText::DEFAULT_SHORTCUT;
    int keyDelay = DEFAULT_KEY_DELAY;
    // The flags of the checked symbology boxes (SymbologyTable's flags).
    std::int32_t symbologies = DEFAULT_SYMBOLOGIES;

    bool operator==(const SettingsValues&) const = default;
};

}  // namespace vorlinde
