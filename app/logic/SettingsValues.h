#pragma once

#include <cstdint>
#include <string>

#include "app/logic/GroupSeparatorRule.h"
#include "app/logic/KeystrokeSuffix.h"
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
    // What the keystrokes send for a group separator, and the text for Mode::Text.
    GroupSeparatorRule::Mode groupSeparatorMode = GroupSeparatorRule::Mode::Character;
    std::string groupSeparatorText;
    // Code 39 read as full ASCII ("+A" is "a"); off, every Code 39 symbol reads plainly.
    bool code39FullAscii = true;
    // The "Scan and send" hotkey (ShortcutText's encoding); none until the user picks one.
    int scanShortcut = 0;
    // What follows each barcode typed into a window.
    KeystrokeSuffix::Choice suffix = KeystrokeSuffix::Choice::Nothing;

    bool operator==(const SettingsValues&) const = default;
};

}  // namespace vorlinde
