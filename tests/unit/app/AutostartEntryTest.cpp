/*
 * Tests AutostartEntry against a fresh temporary config folder in each test. The fixture builds
 * the entry on that folder, writes raw entry files to set up the states the code must read, and
 * reads the file back to check what enable wrote. The cases cover the choice of config folder, the
 * enable and disable round trip, keys that switch an entry off, failures that leave files intact,
 * Exec quoting, and a check with desktop-file-validate when it is installed.
 */
#include "app/logic/AutostartEntry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vorlinde {
namespace {

class AutostartEntryTest : public testing::Test {
  protected:
    // A failed ASSERT inside this void helper returns only from the helper; the calling test goes
    // on.
    void writeEntry(const QByteArray& content) const {
        // The autostart subfolder may not exist yet, because only enable would have created it.
        ASSERT_TRUE(QDir().mkpath(folder.filePath("autostart")));
        QFile file(entry.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readEntry() const {
        QFile file(entry.path());
        // A missing file yields an empty array, so the content checks fail instead of erroring.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Members initialise in declaration order, so folder already exists when entry takes its path.
    AutostartEntry entry{folder.path()};
};

TEST(AutostartEntryFolderTest, FollowsAnAbsoluteXdgConfigHomeOnly) {
    struct Case {
        const char* xdgConfigHome;
        const char* expected;
    };
    // An empty or relative XDG_CONFIG_HOME falls back to the home folder plus "/.config".
    const Case cases[] = {
        {"/srv/config", "/srv/config"},
        {"", "/home/ada/.config"},
        // A relative value would depend on the folder Vorlinde was started from.
        {"config", "/home/ada/.config"},
        {"./config", "/home/ada/.config"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutostartEntry::userConfigFolder(c.xdgConfigHome, "/home/ada"), c.expected)
            << "XDG_CONFIG_HOME=" << c.xdgConfigHome;
    }
}

TEST_F(AutostartEntryTest, EnableWritesTheEntryAndDisableRemovesIt) {
    EXPECT_EQ(entry.path(), folder.filePath("autostart/org.vorlinde.Vorlinde.desktop"));
    EXPECT_FALSE(entry.isEnabled());

    // The autostart folder does not exist yet on a fresh account.
    EXPECT_EQ(entry.enable("/usr/bin/vorlinde"), std::nullopt);
    EXPECT_TRUE(entry.isEnabled());
    // Keys are matched with newlines on both sides, so each must be a whole line of its own.
    const QByteArray text = readEntry();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=/usr/bin/vorlinde\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));

    EXPECT_EQ(entry.disable(), std::nullopt);
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_FALSE(QFile::exists(entry.path()));
    EXPECT_EQ(entry.disable(), std::nullopt) << "an entry already gone is off, not an error";
}

TEST_F(AutostartEntryTest, EnableReplacesAnEntryThatADesktopSwitchedOff) {
    // Hidden=true makes the existing file count as off, so enable must rewrite it rather than
    // accept that it exists.
    writeEntry("[Desktop Entry]\nType=Application\nExec=/old/vorlinde\nHidden=true\n");
    ASSERT_FALSE(entry.isEnabled());
    EXPECT_EQ(entry.enable("/usr/bin/vorlinde"), std::nullopt);
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_FALSE(readEntry().contains("Hidden"));
    EXPECT_FALSE(readEntry().contains("/old/"));
}

TEST_F(AutostartEntryTest, KeysInsideTheEntryCanSwitchItOff) {
    struct Case {
        const char* content;
        bool enabled;
    };
    // Spaces around '=' are accepted, and X-GNOME-Autostart-enabled=false also switches the entry
    // off.
    const Case cases[] = {
        {"[Desktop Entry]\nExec=vorlinde\n", true},
        {"[Desktop Entry]\nExec=vorlinde\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=vorlinde\nHidden = true\n", false},
        {"[Desktop Entry]\nExec=vorlinde\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=vorlinde\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=vorlinde\nX-GNOME-Autostart-enabled=true\n", true},
        // Keys of another group belong to an action, not to the entry.
        {"[Desktop Entry]\nExec=vorlinde\n[Desktop Action Quit]\nHidden=true\n", true},
    };
    for (const Case& c : cases) {
        // Opening WriteOnly truncates, so each case replaces the previous file completely.
        writeEntry(c.content);
        EXPECT_EQ(entry.isEnabled(), c.enabled) << c.content;
    }
}

TEST_F(AutostartEntryTest, FailuresAreReportedAndLoseNothing) {
    // A plain file where the autostart folder belongs.
    QFile blocker(folder.filePath("autostart"));
    // A plain file named autostart makes creating the folder fail. The error must name that path,
    // and the file's content must survive.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("mine");
    blocker.close();
    const std::optional<QString> refused = entry.enable("/usr/bin/vorlinde");
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(folder.filePath("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), "mine");
    blocker.close();
    // Removing the blocker lets the second half start from an empty folder.
    ASSERT_TRUE(blocker.remove());

    // A folder where the entry belongs can be neither replaced nor removed.
    ASSERT_TRUE(QDir().mkpath(entry.path()));
    EXPECT_TRUE(entry.enable("/usr/bin/vorlinde").has_value());
    EXPECT_TRUE(entry.disable().has_value());
    EXPECT_TRUE(QFileInfo(entry.path()).isDir());
}

TEST(AutostartEntryExecTest, QuotesAndEscapesTheProgramAsDesktopEntriesRequire) {
    struct Case {
        const char* program;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/vorlinde", "/usr/bin/vorlinde"},
        {"/opt/bar codes/vorlinde", "\"/opt/bar codes/vorlinde\""},
        // Inside quotes $, ` and " take a backslash, which the string escapes double.
        {"/opt/$HOME/vorlinde", "\"/opt/\\\\$HOME/vorlinde\""},
        {"/opt/a`b/vorlinde", "\"/opt/a\\\\`b/vorlinde\""},
        {"/opt/say \"hi\"/vorlinde", "\"/opt/say \\\\\"hi\\\\\"/vorlinde\""},
        {"/opt/back\\slash/vorlinde", "\"/opt/back\\\\\\\\slash/vorlinde\""},
        // Reserved characters that need quotes only.
        {"/opt/it's/vorlinde", "\"/opt/it's/vorlinde\""},
        {"/opt/a;b&c/vorlinde", "\"/opt/a;b&c/vorlinde\""},
        // A percent sign would start a field code.
        {"/opt/100%/vorlinde", "/opt/100%%/vorlinde"},
        {"/opt/100% sure/vorlinde", "\"/opt/100%% sure/vorlinde\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutostartEntry::execValue(c.program), c.exec) << c.program;
    }
}

TEST_F(AutostartEntryTest, TheWrittenEntryPassesDesktopFileValidate) {
    // The test is skipped rather than failed when the validator is missing.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/packages-test.txt)";
    }
    // One path combines a space, a dollar sign and a percent sign, so quoting, escaping and %% are
    // checked together.
    ASSERT_EQ(entry.enable("/opt/bar codes/$x 100%/vorlinde"), std::nullopt);
    QProcess process;
    process.start(validator, {entry.path()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    // Empty output also rules out messages that leave the exit code at 0.
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

}  // namespace
}  // namespace vorlinde
