#pragma once

#include <array>
#include <cstdint>

#include "app/logic/ShortcutText.h"
#include "engine/core/BarcodeData.h"

namespace vorlinde {

// The settings that the setup dialog edits, with the dialog's defaults.
struct SettingsValues {
    static constexpr int MIN_KEY_DELAY = 100;
    static constexpr int MAX_KEY_DELAY = 10000;
    static constexpr int DEFAULT_KEY_DELAY = 1000;
    static constexpr std::int32_t DEFAULT_SYMBOLOGIES = CODE128 + CODE39 + INTERLEAVED25;

    // The flags of the symbology check boxes, in the dialog's order.
    static constexpr std::array<std::int32_t, 8> SYMBOLOGY_BOXES{
        CODE128, EAN8, EAN13, UPCA, UPCE, CODE39, INTERLEAVED25, IDENTCODE};

    int shortcut = ShortcutText::DEFAULT_SHORTCUT;
    int keyDelay = DEFAULT_KEY_DELAY;
    // The flags of the checked symbology boxes.
    std::int32_t symbologies = DEFAULT_SYMBOLOGIES;

    bool operator==(const SettingsValues&) const = default;
};

}  // namespace vorlinde
