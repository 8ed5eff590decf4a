// Settings files that are not what the program wrote: loading gives the dialog's defaults
// (or bounded values) and leaves the file as it is; only saving ("Ok") writes it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "app/logic/SettingsRules.h"
#include "app/logic/SettingsValues.h"
#include "platform/qt/IniSettingsStore.h"

namespace vorlinde {
namespace {

// Each case holds the bytes written to disk, the values loading must yield, and the startup-help
// flag that must come back.
struct SettingsFileCase {
    std::string name;
    QByteArray content;
    SettingsValues loaded;
    bool startupHelp;
};

// The formula 131·i + 7 is one-to-one over each block of 256 because 131 is odd, so the 4096 bytes
// hold every byte value sixteen times.
QByteArray binaryGarbage() {
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.append(static_cast<char>((i * 131 + 7) % 256));
    }
    return bytes;
}

// The header lines are valid, but the padding alone reaches MAX_FILE_BYTES, so the whole file is
// over the limit. The expected defaults (StartupHelp true despite "=0") show the file is refused
// whole rather than read in part.
QByteArray oversizedFile() {
    QByteArray lines("[General]\nShortcut=Ctrl+Q\nKeyDelay=500\nBarcodes=2\nStartupHelp=0\n");
    lines.append(QByteArray(IniSettingsStore::MAX_FILE_BYTES, '#'));
    return lines;
}

// Every test gets its own temporary folder, so no case sees another's file.
class HostileSettingsFile : public testing::TestWithParam<SettingsFileCase> {
  protected:
    QString path() const { return folder.filePath("Vorlinde.conf"); }

    void writeFile(const QByteArray& content) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    // An unreadable or missing file yields an empty array, which never equals the non-empty
    // content written by any case.
    QByteArray readFile() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

// Both loads read through the same store before the byte-for-byte comparison, so neither may write
// the file back.
TEST_P(HostileSettingsFile, LoadsBoundedValuesAndLeavesTheFile) {
    writeFile(GetParam().content);
    IniSettingsStore store(path());
    SettingsValues values;
    SettingsRules::load(store, values);
    EXPECT_EQ(values, GetParam().loaded);
    EXPECT_EQ(SettingsRules::loadStartupHelp(store), GetParam().startupHelp);
    EXPECT_EQ(readFile(), GetParam().content);
}

// Numbers beyond int range give the defaults. Numbers at the int limits are bounded instead: the
// key delay becomes MAX_KEY_DELAY, Barcodes=2147483647 becomes ALL_SYMBOLOGIES, and
// StartupHelp=-2147483648 reads as true.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettingsFile,
    testing::Values(SettingsFileCase{"BinaryGarbage", binaryGarbage(), SettingsValues{}, true},
                    SettingsFileCase{"HugeNumbers",
                                     "[General]\nShortcut=Ctrl+Q\nKeyDelay=99999999999999999999\n"
                                     "Barcodes=4294967296\nStartupHelp=-99999999999999999999\n",
                                     SettingsValues{}, true},
                    SettingsFileCase{"LargestNumbers",
                                     "[General]\nShortcut=Ctrl+Q\nKeyDelay=2147483647\n"
                                     "Barcodes=2147483647\nStartupHelp=-2147483648\n",
                                     SettingsValues{ShortcutText::CTRL | 'Q',
                                                    SettingsValues::MAX_KEY_DELAY, ALL_SYMBOLOGIES,
                                                    GroupSeparatorRule::Mode::Character, "", true},
                                     true},
                    SettingsFileCase{"Oversized", oversizedFile(), SettingsValues{}, true}),
    [](const testing::TestParamInfo<SettingsFileCase>& testInfo) { return testInfo.param.name; });

// A successful save returns no message. A second store opened on the same path must read back
// every value, including a separator text holding a control byte, a bar and a newline.
TEST_F(HostileSettingsFile, OkReplacesGarbageWithTheValues) {
    writeFile(binaryGarbage());
    IniSettingsStore store(path());
    const SettingsValues chosen{ShortcutText::ALT | 'R',        2500,      CODE39,
                                GroupSeparatorRule::Mode::Text, "\x7f|\n", false};
    EXPECT_EQ(SettingsRules::save(store, chosen, false), std::nullopt);
    IniSettingsStore reopened(path());
    SettingsValues loaded;
    SettingsRules::load(reopened, loaded);
    EXPECT_EQ(loaded, chosen);
}

// The refusal names the first key written, 'Shortcut', and the oversized file must survive
// unchanged.
TEST_F(HostileSettingsFile, OkRefusesAnOversizedFileAndKeepsIt) {
    const QByteArray content = oversizedFile();
    writeFile(content);
    IniSettingsStore store(path());
    EXPECT_EQ(SettingsRules::save(store, SettingsValues{}, true),
              "Could not save the configuration! Failed to set data for 'Shortcut'");
    EXPECT_EQ(readFile(), content);
}

}  // namespace
}  // namespace vorlinde
