/*
 * Checks the INI-file settings store against real files in a QTemporaryDir. Covered are the
 * default path, a missing file, typed reads and writes, values of the wrong type, and writes that
 * cannot succeed. It also runs SettingsRules load and save through the store. The fixture helpers
 * write and read Tormvel/Vorlinde.conf directly, so a test can seed raw content or inspect the
 * file without going through the store.
 */
#include "platform/qt/IniSettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/logic/SettingsRules.h"

namespace vorlinde {
namespace {

class IniSettingsStoreTest : public testing::Test {
  protected:
    // This is the same relative layout that defaultPath builds under XDG_CONFIG_HOME.
    QString path() const { return folder.filePath("Tormvel/Vorlinde.conf"); }

    void writeFile(const QByteArray& content) const {
        // QFile does not create missing folders, so the Tormvel folder is made first.
        QDir().mkpath(folder.filePath("Tormvel"));
        QFile file(path());
        // In a void helper a failing ASSERT returns only from the helper. The calling test carries
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readFile() const {
        QFile file(path());
        // A file that is missing or cannot be opened reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(IniSettingsStoreTest, DefaultPathFollowsXdgConfigHome) {
    // The variable is saved and put back afterwards. EXPECT does not return, so the restore always
    // runs.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    EXPECT_EQ(IniSettingsStore::defaultPath(), folder.filePath("Tormvel/Vorlinde.conf"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(IniSettingsStoreTest, MissingFileReadsNothingAndCreatesNothing) {
    IniSettingsStore store(path());
    EXPECT_FALSE(store.contains("Shortcut"));
    EXPECT_EQ(store.readText("Shortcut"), std::nullopt);
    EXPECT_EQ(store.readInteger("KeyDelay"), std::nullopt);
    // Reading from a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniSettingsStoreTest, WritesCreateTheFolderAndReadBackTyped) {
    IniSettingsStore store(path());
    ASSERT_TRUE(store.writeText("Shortcut", "Shift+Ctrl+F5"));
    ASSERT_TRUE(store.writeInteger("KeyDelay", 2500));
    // A negative integer must survive the round trip.
    ASSERT_TRUE(store.writeInteger("Barcodes", -3));
    IniSettingsStore reopened(path());
    EXPECT_EQ(reopened.readText("Shortcut"), "Shift+Ctrl+F5");
    EXPECT_EQ(reopened.readInteger("KeyDelay"), 2500);
    EXPECT_EQ(reopened.readInteger("Barcodes"), -3);
    // The file holds plain key=value text that a person could edit.
    EXPECT_TRUE(readFile().contains("KeyDelay=2500"));
}

struct WrongType {
    const char* line;
    const char* name;
};

class IniSettingsStoreWrongType : public IniSettingsStoreTest,
                                  public testing::WithParamInterface<WrongType> {};

// Each case puts one line under [General]. The key counts as present, yet readInteger gives
// nullopt for text, an empty value, a unit suffix, a decimal, a number too large to read, and a
// comma list.
TEST_P(IniSettingsStoreWrongType, IsAFailedIntegerRead) {
    writeFile(QByteArray("[General]\n") + GetParam().line + "\n");
    IniSettingsStore store(path());
    EXPECT_TRUE(store.contains(GetParam().name));
    EXPECT_EQ(store.readInteger(GetParam().name), std::nullopt) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Values, IniSettingsStoreWrongType,
                         testing::Values(WrongType{"KeyDelay=abc", "KeyDelay"},
                                         WrongType{"KeyDelay=", "KeyDelay"},
                                         WrongType{"KeyDelay=12ms", "KeyDelay"},
                                         WrongType{"KeyDelay=1.5", "KeyDelay"},
                                         WrongType{"Barcodes=4294967296", "Barcodes"},
                                         WrongType{"Barcodes=1, 2", "Barcodes"}));

TEST_F(IniSettingsStoreTest, ListIsNotText) {
    // QSettings reads a comma-separated value as a list, and a list does not count as text.
    writeFile("[General]\nShortcut=Ctrl+W, Ctrl+Q\n");
    EXPECT_EQ(IniSettingsStore(path()).readText("Shortcut"), std::nullopt);
}

TEST_F(IniSettingsStoreTest, LoadingRulesOverTheFile) {
    writeFile("[General]\nShortcut=^q\nKeyDelay=50\nBarcodes=2\nStartupHelp=0\n");
    IniSettingsStore store(path());
    SettingsValues loaded;
    // load corrects the values as it reads them. The expected result shows KeyDelay 50 raised to
    // 100, the lowest delay the setup dialog allows, and "^q" read as Ctrl+Q. loadStartupHelp
    // reads 0 as false.
    SettingsRules::load(store, loaded);
    EXPECT_EQ(loaded, (SettingsValues{ShortcutText::CTRL | 'Q', 100, EAN8,
                                      GroupSeparatorRule::Mode::Character, "", true}));
    EXPECT_FALSE(SettingsRules::loadStartupHelp(store));
}

TEST_F(IniSettingsStoreTest, FailedWriteNamesTheValue) {
    // A file where the folder should be: no write can succeed, not even for root.
    QFile blocker(folder.filePath("Tormvel"));
    // A plain file stands where the folder must be, so the store can create neither the folder nor
    // the file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniSettingsStore store(path());
    EXPECT_FALSE(store.writeInteger("KeyDelay", 300));
    EXPECT_EQ(store.errorText(), "Failed to set data for 'KeyDelay'");
    // save writes Shortcut first and stops at the first failure. It puts its own prefix before the
    // store's error text.
    EXPECT_EQ(SettingsRules::save(store, SettingsValues{}, true),
              "Could not save the configuration! Failed to set data for 'Shortcut'");
}

TEST_F(IniSettingsStoreTest, ReadOnlyFileRefusesWritesAndKeepsItsContent) {
    writeFile("[General]\nKeyDelay=300\n");
    // With owner read permission only, an ordinary user cannot write the file. A user who still
    // can, such as root, skips the test.
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    if (QFile(path()).open(QIODevice::WriteOnly | QIODevice::Append)) {
        GTEST_SKIP() << "running as a user who may write read-only files";
    }
    IniSettingsStore store(path());
    EXPECT_FALSE(store.writeInteger("KeyDelay", 400));
    EXPECT_EQ(store.errorText(), "Failed to set data for 'KeyDelay'");
    // The failed write leaves the old value readable.
    EXPECT_EQ(store.readInteger("KeyDelay"), 300);
}

}  // namespace
}  // namespace vorlinde
