/*
 * Checks how SettingsRules reads stored settings into a SettingsValues, writes them back, and
 * stores the startup-help flag on its own. All of it runs against a FakeSettingsStore, whose
 * values map seeds reads and whose written list records each key set, in order. A table of
 * LoadCase rows drives one parameterized test: each row seeds the store, loads, compares every
 * field and the startup-help flag with the row, and checks that nothing was written. The save
 * tests check the key order and the stored forms. They also check a round trip back through load,
 * and that a refused key stops the keys after it.
 */
#include "app/logic/SettingsRules.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeSettingsStore.h"

namespace vorlinde {
namespace {

using Stored = std::map<std::string, FakeSettingsStore::Value, std::less<>>;

// Shortcuts are ints made by OR-ing ShortcutText modifier flags with a key code, so a character
// literal here stands for its letter key.
constexpr int CTRL_W = ShortcutText::CTRL | 'W';
constexpr int CTRL_ALT_B = ShortcutText::CTRL | ShortcutText::ALT | 'B';
// All eight symbology bits set. The EmptyStore row expects this as the default, and
// BarcodesWithUnknownBits shows load keeping only these bits, 256 + 255 coming back as 255.
constexpr std::int32_t ALL_EIGHT = 255;

// One load row. name becomes the test name through the lambda at the end of the instantiation,
// stored seeds the fake store, expected is what load must give, and startupHelp is what
// loadStartupHelp must return.
struct LoadCase {
    const char* name;
    Stored stored;
    SettingsValues expected;
    bool startupHelp;
};

// Expected values for the first block: shortcut, delay and symbologies. Every other field keeps
// its SettingsValues default, so such a row also demands the default hand-over, scan shortcut and
// suffix values.
SettingsValues values(int shortcut, int keyDelay, std::int32_t symbologies) {
    SettingsValues loaded;
    loaded.shortcut = shortcut;
    loaded.keyDelay = keyDelay;
    loaded.symbologies = symbologies;
    return loaded;
}

// Expected values for rows that store only hand-over keys. The first block stays
// default-constructed, so those rows pass only if load leaves shortcut, delay and symbologies
// equal to a fresh SettingsValues.
SettingsValues handOver(GroupSeparatorRule::Mode mode, std::string text, bool fullAscii) {
    SettingsValues loaded;
    loaded.groupSeparatorMode = mode;
    loaded.groupSeparatorText = std::move(text);
    loaded.code39FullAscii = fullAscii;
    return loaded;
}

// Differs from a default SettingsValues only in the scan shortcut; suffix below does the same for
// the suffix choice.
SettingsValues scanShortcut(int shortcut) {
    SettingsValues loaded;
    loaded.scanShortcut = shortcut;
    return loaded;
}

SettingsValues suffix(KeystrokeSuffix::Choice choice) {
    SettingsValues loaded;
    loaded.suffix = choice;
    return loaded;
}

class SettingsLoading : public testing::TestWithParam<LoadCase> {};

// Comparing field by field makes a failure report which field differs, rather than only that two
// SettingsValues are unequal.
TEST_P(SettingsLoading, LoadsIntoTheDialogDefaults) {
    const LoadCase& c = GetParam();
    FakeSettingsStore store;
    store.values = c.stored;
    SettingsValues loaded;
    // load fills the object passed in, while the startup-help flag comes from a separate call that
    // reads the same store.
    SettingsRules::load(store, loaded);
    EXPECT_EQ(loaded.shortcut, c.expected.shortcut);
    EXPECT_EQ(loaded.keyDelay, c.expected.keyDelay);
    EXPECT_EQ(loaded.symbologies, c.expected.symbologies);
    EXPECT_EQ(loaded.groupSeparatorMode, c.expected.groupSeparatorMode);
    EXPECT_EQ(loaded.groupSeparatorText, c.expected.groupSeparatorText);
    EXPECT_EQ(loaded.code39FullAscii, c.expected.code39FullAscii);
    EXPECT_EQ(loaded.scanShortcut, c.expected.scanShortcut);
    EXPECT_EQ(loaded.suffix, c.expected.suffix);
    EXPECT_EQ(SettingsRules::loadStartupHelp(store), c.startupHelp);
    // written lists every key set on the fake, so an empty list shows that neither load call
    // stored anything.
    EXPECT_TRUE(store.written.empty()) << "loading never writes";
}

// Each row is named by its name field through the closing lambda, so names must be unique and
// valid as GoogleTest test names.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsLoading,
    testing::Values(
        LoadCase{"EmptyStore", {}, values(CTRL_ALT_B, 1000, ALL_EIGHT), true},
        LoadCase{"Complete",
                 {{"Shortcut", std::string("Shift+Ctrl+F5")},
                  {"KeyDelay", 2500},
                  {"Barcodes", EAN13 | UPCE},
                  {"StartupHelp", 0}},
                 values(ShortcutText::SHIFT | ShortcutText::CTRL | 116, 2500, EAN13 | UPCE),
                 false},
        // All boxes were unchecked when saved: the defaults come back.
        LoadCase{"BarcodesZero",
                 {{"Shortcut", std::string("Ctrl+Q")}, {"KeyDelay", 300}, {"Barcodes", 0}},
                 values(ShortcutText::CTRL | 'Q', 300, ALL_EIGHT),
                 true},
        LoadCase{"BarcodesNegative",
                 {{"Shortcut", std::string("Ctrl+Q")}, {"KeyDelay", 300}, {"Barcodes", -1}},
                 values(ShortcutText::CTRL | 'Q', 300, ALL_EIGHT),
                 true},
        // Greater than zero with none of the eight bits: every box unchecked.
        LoadCase{"BarcodesOnlyUnknownBits",
                 {{"Shortcut", std::string("Ctrl+W")}, {"KeyDelay", 1000}, {"Barcodes", 256}},
                 values(CTRL_W, 1000, 0),
                 true},
        // The old defaults, once saved, are the user's choice and stay.
        LoadCase{"OldDefaultsStored",
                 {{"Shortcut", std::string("Ctrl+W")}, {"KeyDelay", 1000}, {"Barcodes", 97}},
                 values(CTRL_W, 1000, 97),
                 true},
        LoadCase{"BarcodesWithUnknownBits",
                 {{"Shortcut", std::string("Ctrl+W")}, {"KeyDelay", 1000}, {"Barcodes", 256 + 255}},
                 values(CTRL_W, 1000, 255),
                 true},
        // The failed read ends the block: the symbologies are ignored, the shortcut unread.
        LoadCase{"KeyDelayMissing",
                 {{"Shortcut", std::string("Ctrl+Q")}, {"Barcodes", EAN8}},
                 values(CTRL_ALT_B, 1000, ALL_EIGHT),
                 true},
        LoadCase{"BarcodesMissing",
                 {{"Shortcut", std::string("Ctrl+Q")}, {"KeyDelay", 300}},
                 values(CTRL_ALT_B, 1000, ALL_EIGHT),
                 true},
        // A missing shortcut is empty text: no hotkey, and the block goes on.
        LoadCase{
            "ShortcutMissing", {{"KeyDelay", 300}, {"Barcodes", EAN8}}, values(0, 300, EAN8), true},
        LoadCase{"KeyDelayClampedUp",
                 {{"Shortcut", std::string("Ctrl+W")}, {"KeyDelay", 50}, {"Barcodes", 1}},
                 values(CTRL_W, 100, 1),
                 true},
        LoadCase{"KeyDelayClampedDown",
                 {{"Shortcut", std::string("Ctrl+W")}, {"KeyDelay", 20000}, {"Barcodes", 1}},
                 values(CTRL_W, 10000, 1),
                 true},
        // Wrong types are failed reads; what was loaded before the failure stays.
        LoadCase{"KeyDelayAsText",
                 {{"Shortcut", std::string("Ctrl+Q")},
                  {"KeyDelay", std::string("abc")},
                  {"Barcodes", EAN8}},
                 values(CTRL_ALT_B, 1000, ALL_EIGHT),
                 true},
        LoadCase{"ShortcutAsNumber",
                 {{"Shortcut", 87}, {"KeyDelay", 300}, {"Barcodes", EAN8}},
                 values(CTRL_ALT_B, 300, ALL_EIGHT),
                 true},
        LoadCase{"StartupHelpAsText",
                 {{"StartupHelp", std::string("no")}},
                 values(CTRL_ALT_B, 1000, ALL_EIGHT),
                 true},
        LoadCase{"StartupHelpAnyNonZero",
                 {{"StartupHelp", 7}},
                 values(CTRL_ALT_B, 1000, ALL_EIGHT),
                 true},
        LoadCase{"UnknownShortcutText",
                 {{"Shortcut", std::string("Ctrl+Nothing")}, {"KeyDelay", 300}, {"Barcodes", 1}},
                 values(0, 300, 1),
                 true},
        // The hand-over settings are read each on its own, whatever the block above did.
        LoadCase{"HandOverStored",
                 {{"GroupSeparator", 2},
                  {"GroupSeparatorText", std::string("<GS>")},
                  {"Code39FullAscii", 0}},
                 handOver(GroupSeparatorRule::Mode::Text, "<GS>", false),
                 true},
        LoadCase{"HandOverNothing",
                 {{"Shortcut", std::string("Ctrl+Q")},
                  {"KeyDelay", 300},
                  {"Barcodes", EAN8},
                  {"GroupSeparator", 1},
                  {"Code39FullAscii", 7}},
                 SettingsValues{ShortcutText::CTRL | 'Q', 300, EAN8,
                                GroupSeparatorRule::Mode::Nothing, "", true},
                 true},
        // No "Scan and send" hotkey until one is stored; a wrong type keeps none.
        LoadCase{"ScanShortcutStored",
                 {{"ScanShortcut", std::string("Ctrl+Alt+S")}},
                 scanShortcut(ShortcutText::CTRL | ShortcutText::ALT | 'S'),
                 true},
        LoadCase{"ScanShortcutAsNumber", {{"ScanShortcut", 83}}, scanShortcut(0), true},
        // Nothing follows a barcode until the user chooses; a number nobody knows, or a
        // text, must not type a stray Enter or Tab.
        LoadCase{"SuffixEnter", {{"Suffix", 1}}, suffix(KeystrokeSuffix::Choice::Enter), true},
        LoadCase{"SuffixTab", {{"Suffix", 2}}, suffix(KeystrokeSuffix::Choice::Tab), true},
        LoadCase{"SuffixUnknown", {{"Suffix", 3}}, suffix(KeystrokeSuffix::Choice::Nothing), true},
        LoadCase{
            "SuffixNegative", {{"Suffix", -1}}, suffix(KeystrokeSuffix::Choice::Nothing), true},
        LoadCase{"SuffixAsText",
                 {{"Suffix", std::string("Enter")}},
                 suffix(KeystrokeSuffix::Choice::Nothing),
                 true},
        LoadCase{"HandOverUnknownModeAndWrongTypes",
                 {{"GroupSeparator", 9},
                  {"GroupSeparatorText", 5},
                  {"Code39FullAscii", std::string("no")}},
                 handOver(GroupSeparatorRule::Mode::Character, "", true),
                 true}),
    [](const testing::TestParamInfo<LoadCase>& each) { return each.param.name; });

// save returns nullopt on success. Its last argument is the startup-help flag, stored as 0 here,
// and it writes nine keys in the fixed order checked below.
TEST(SettingsRulesTest, SavesTheValuesInOrder) {
    FakeSettingsStore store;
    SettingsValues saved = values(ShortcutText::CTRL | ShortcutText::ALT | 'X', 250, 6);
    saved.groupSeparatorMode = GroupSeparatorRule::Mode::Text;
    saved.groupSeparatorText = "|";
    saved.code39FullAscii = false;
    saved.scanShortcut = ShortcutText::CTRL | ShortcutText::ALT | 'S';
    saved.suffix = KeystrokeSuffix::Choice::Tab;
    EXPECT_EQ(SettingsRules::save(store, saved, false), std::nullopt);
    EXPECT_EQ(store.written,
              (std::vector<std::string>{"Shortcut", "KeyDelay", "Barcodes", "StartupHelp",
                                        "GroupSeparator", "GroupSeparatorText", "Code39FullAscii",
                                        "ScanShortcut", "Suffix"}));
    // Shortcuts are stored as canonical text, not as ints. Suffix Tab is stored as 2 and group
    // separator mode Text also as 2, matching the SuffixTab and HandOverStored load rows.
    EXPECT_EQ(store.readText("ScanShortcut"), "Ctrl+Alt+S");
    EXPECT_EQ(store.readInteger("Suffix"), 2);
    EXPECT_EQ(store.readInteger("GroupSeparator"), 2);
    EXPECT_EQ(store.readText("GroupSeparatorText"), "|");
    EXPECT_EQ(store.readInteger("Code39FullAscii"), 0);
    EXPECT_EQ(store.readText("Shortcut"), "Ctrl+Alt+X");
    EXPECT_EQ(store.readInteger("KeyDelay"), 250);
    EXPECT_EQ(store.readInteger("Barcodes"), 6);
    EXPECT_EQ(store.readInteger("StartupHelp"), 0);

    // Loading what was just saved must give back equal values, so save and load agree on the
    // stored form of every key.
    SettingsValues reloaded;
    SettingsRules::load(store, reloaded);
    EXPECT_EQ(reloaded, saved);
}

// failFrom makes the fake refuse the named key. Save stops there and returns a message naming that
// key: the keys before it stay written and the later ones, such as StartupHelp, are never set.
TEST(SettingsRulesTest, FailedWriteStopsAndKeepsEarlierValues) {
    FakeSettingsStore store;
    store.failFrom = "Barcodes";
    const std::optional<std::string> message =
        SettingsRules::save(store, values(CTRL_W, 300, 1), true);
    EXPECT_EQ(message, "Could not save the configuration! Failed to set data for 'Barcodes'");
    EXPECT_EQ(store.written, (std::vector<std::string>{"Shortcut", "KeyDelay"}));
    EXPECT_FALSE(store.contains("StartupHelp"));
}

// saveStartupHelp writes only its own key, storing 1 for true, and reports a refused write as
// false rather than as a message.
TEST(SettingsRulesTest, SavesStartupHelpAlone) {
    FakeSettingsStore store;
    EXPECT_TRUE(SettingsRules::saveStartupHelp(store, true));
    EXPECT_EQ(store.values, (Stored{{"StartupHelp", 1}}));
    store.failFrom = "StartupHelp";
    EXPECT_FALSE(SettingsRules::saveStartupHelp(store, false));
}

}  // namespace
}  // namespace vorlinde
