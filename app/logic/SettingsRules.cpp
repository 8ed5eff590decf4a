/*
 * Maps each setting to a named store entry. Loading starts from the values the caller holds and
 * overwrites the hand-over settings one by one. It then reads the three older entries, where the
 * first failure stops the loading. Saving writes every entry in a chain that stops at the first
 * failed write, and key delays are clamped on load.
 */
#include "app/logic/SettingsRules.h"

#include <algorithm>
#include <utility>

#include "core/SymbologyTable.h"

namespace vorlinde {

bool SettingsRules::loadStartupHelp(SettingsStore& store) {
    const std::optional<std::int32_t> stored = store.readInteger(STARTUP_HELP);
    // Only a stored zero turns the guide off; a missing or unreadable flag keeps it on.
    return !stored || *stored != 0;
}

void SettingsRules::loadHandOver(SettingsStore& store, SettingsValues& values) {
    if (const std::optional<std::int32_t> mode = store.readInteger(GROUP_SEPARATOR)) {
        values.groupSeparatorMode = GroupSeparatorRule::modeOf(*mode);
    }
    if (std::optional<std::string> text = store.readText(GROUP_SEPARATOR_TEXT)) {
        values.groupSeparatorText = std::move(*text);
    }
    if (const std::optional<std::int32_t> fullAscii = store.readInteger(CODE39_FULL_ASCII)) {
        values.code39FullAscii = *fullAscii != 0;
    }
    if (const std::optional<std::string> scan = store.readText(SCAN_SHORTCUT)) {
        values.scanShortcut = ShortcutText::parse(*scan);
    }
    if (const std::optional<std::int32_t> suffix = store.readInteger(SUFFIX)) {
        values.suffix = KeystrokeSuffix::choiceOf(*suffix);
    }
}

void SettingsRules::load(SettingsStore& store, SettingsValues& values) {
    loadHandOver(store, values);
    // Barcodes is read first but applied last, so a failed KeyDelay or Shortcut read also drops
    // the stored symbologies.
    const std::optional<std::int32_t> barcodes = store.readInteger(BARCODES);
    if (!barcodes) {
        return;
    }
    const std::optional<std::int32_t> keyDelay = store.readInteger(KEY_DELAY);
    if (!keyDelay) {
        return;
    }
    // Delays outside the range are pulled to its bounds: 50 loads as 100, and 20000 as 10000.
    values.keyDelay = clampKeyDelay(*keyDelay);
    // A missing shortcut reads as empty text and clears the hotkey; one of the wrong type is
    // a failed read like any other.
    std::optional<std::string> shortcut =
        store.contains(SHORTCUT) ? store.readText(SHORTCUT) : std::string();
    if (!shortcut) {
        return;
    }
    values.shortcut = ShortcutText::parse(*shortcut);
    // Zero means every box was unchecked when saved; the defaults are better than nothing.
    if (*barcodes > 0) {
        // Each table flag keeps its bit of the stored value, and bits that no symbology has are
        // dropped. A negative value, like zero, leaves values.symbologies as it was.
        std::int32_t symbologies = 0;
        for (const Symbology& symbology : SymbologyTable::all()) {
            symbologies += *barcodes & symbology.flag;
        }
        values.symbologies = symbologies;
    }
}

std::optional<std::string> SettingsRules::save(SettingsStore& store, const SettingsValues& values,
                                               bool startupHelp) {
    // The && chain stops at the first write that returns false, so the entries after it are not
    // written.
    const bool saved =
        store.writeText(SHORTCUT, ShortcutText::format(values.shortcut)) &&
        store.writeInteger(KEY_DELAY, values.keyDelay) &&
        store.writeInteger(BARCODES, values.symbologies) &&
        store.writeInteger(STARTUP_HELP, startupHelp ? 1 : 0) &&
        store.writeInteger(GROUP_SEPARATOR, static_cast<std::int32_t>(values.groupSeparatorMode)) &&
        store.writeText(GROUP_SEPARATOR_TEXT, values.groupSeparatorText) &&
        store.writeInteger(CODE39_FULL_ASCII, values.code39FullAscii ? 1 : 0) &&
        store.writeText(SCAN_SHORTCUT, ShortcutText::format(values.scanShortcut)) &&
        store.writeInteger(SUFFIX, static_cast<std::int32_t>(values.suffix));
    if (saved) {
        return std::nullopt;
    }
    // The store's own error text follows the fixed message.
    return "Could not save the configuration! " + store.errorText();
}

bool SettingsRules::saveStartupHelp(SettingsStore& store, bool startupHelp) {
    return store.writeInteger(STARTUP_HELP, startupHelp ? 1 : 0);
}

int SettingsRules::clampKeyDelay(std::int64_t milliseconds) {
    // The bounds are widened to 64 bits for the clamp, so any int64 input lands in [100, 10000]
    // before it is narrowed to int.
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, SettingsValues::MIN_KEY_DELAY,
                                                     SettingsValues::MAX_KEY_DELAY));
}

}  // namespace vorlinde
