#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include "X11Desktop.h"

// Xlib last: its macros collide with Qt's names.
#include <X11/X.h>
#include <X11/keysym.h>

namespace vorlinde::e2e {
namespace {

const QString kMainScreen = QStringLiteral("GMainScren");
constexpr unsigned int kRootColour = 0x2A7F3C;

class ShellTest : public testing::Test {
  protected:
    void startDesktop(bool withTray) {
        desktop = std::make_unique<X11Desktop>(withTray);
        ASSERT_TRUE(desktop->ready() && desktop->error().isEmpty())
            << desktop->error().toStdString();
        desktop->setRootColour(kRootColour);
    }

    QProcess& startVorlinde() { return desktop->start(QStringLiteral(VORLINDE_EXECUTABLE)); }

    // Presses the combination once the program holds it, and waits for the main screen.
    bool pressWhenHeld(const QString& combination, unsigned long keysym) {
        if (!desktop->waitForCtrlGrab(keysym)) {
            ADD_FAILURE() << "nobody grabbed " << combination.toStdString();
            return false;
        }
        desktop->key(combination);
        return X11Desktop::waitFor([this] { return mainScreenVisible(); });
    }

    bool mainScreenVisible() { return !desktop->visibleWindows(kMainScreen).empty(); }

    bool mainScreenHides() {
        return X11Desktop::waitFor([this] { return !mainScreenVisible(); });
    }

    unsigned long waitForWindow(const QString& title) {
        std::vector<unsigned long> windows;
        X11Desktop::waitFor([&] {
            windows = desktop->visibleWindows(title);
            return !windows.empty();
        });
        return windows.empty() ? 0 : windows.front();
    }

    bool mainScreenShownMaximised() {
        return X11Desktop::waitFor([this] {
            const std::vector<unsigned long> windows = desktop->visibleWindows(kMainScreen);
            return windows.size() == 1 && desktop->isMaximised(windows.front());
        });
    }

    // The captured picture fills the middle of the maximised main screen.
    bool showsTheCapture() {
        return X11Desktop::waitFor([this] {
            return desktop->pixel(desktop->screenWidth() / 2, desktop->screenHeight() / 3) ==
                   kRootColour;
        });
    }

    std::unique_ptr<X11Desktop> desktop;
};

TEST_F(ShellTest, FirstStartShowsTheGuideThenSitsInTheTrayAndCapturesOnCtrlW) {
    startDesktop(true);
    QProcess& vorlinde = startVorlinde();
    const unsigned long guide = waitForWindow(QStringLiteral("Quick start"));
    ASSERT_NE(guide, 0U) << vorlinde.readAllStandardError().toStdString();
    EXPECT_FALSE(mainScreenVisible());
    EXPECT_TRUE(desktop->readConfig().isEmpty()) << "nothing is written before the guide closes";

    desktop->requestClose(guide);
    EXPECT_TRUE(
        X11Desktop::waitFor([this] { return desktop->readConfig().contains("StartupHelp=1"); }));
    EXPECT_FALSE(mainScreenVisible()) << "it starts in the tray";

    ASSERT_TRUE(pressWhenHeld(QStringLiteral("ctrl+w"), XK_w));
    EXPECT_TRUE(mainScreenShownMaximised());
    EXPECT_TRUE(showsTheCapture());
}

struct LockCase {
    const char* name;
    QStringList locks;
};

class ShellHotkeyLocks : public ShellTest, public testing::WithParamInterface<LockCase> {};

TEST_P(ShellHotkeyLocks, HotkeyWorksWhateverLocksAreOn) {
    startDesktop(true);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    startVorlinde();
    for (const QString& lock : GetParam().locks) {
        desktop->key(lock);
    }
    EXPECT_TRUE(pressWhenHeld(QStringLiteral("ctrl+w"), XK_w));
    EXPECT_TRUE(mainScreenShownMaximised());
}

INSTANTIATE_TEST_SUITE_P(
    Locks, ShellHotkeyLocks,
    testing::Values(LockCase{"None", {}}, LockCase{"NumLock", {QStringLiteral("Num_Lock")}},
                    LockCase{"CapsLock", {QStringLiteral("Caps_Lock")}},
                    LockCase{"Both", {QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}}),
    [](const testing::TestParamInfo<LockCase>& each) { return std::string(each.param.name); });

TEST_F(ShellTest, HotkeyFollowsItsLetterToAnotherLayout) {
    startDesktop(true);
    // Z and Y trade places between the US and the German layout.
    desktop->writeConfig("[General]\nShortcut=Ctrl+Z\nKeyDelay=1000\nBarcodes=97\nStartupHelp=0\n");
    startVorlinde();
    ASSERT_TRUE(pressWhenHeld(QStringLiteral("ctrl+z"), XK_z));
    desktop->key(QStringLiteral("Escape"));
    ASSERT_TRUE(mainScreenHides());

    const unsigned int usKey = desktop->keycodeOf(XK_z);
    ASSERT_TRUE(desktop->setKeyboardLayout(QStringLiteral("de")));
    ASSERT_TRUE(X11Desktop::waitFor([&] { return desktop->keycodeOf(XK_z) != usKey; }));
    EXPECT_TRUE(pressWhenHeld(QStringLiteral("ctrl+z"), XK_z));
}

TEST_F(ShellTest, CombinationHeldElsewhereIsReportedAndTheRestWorks) {
    startDesktop(true);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    const KeyGrabber other(desktop->displayName(), XK_w, ControlMask);
    ASSERT_TRUE(other.grabbed());
    QProcess& vorlinde = startVorlinde();
    QByteArray errors;
    EXPECT_TRUE(X11Desktop::waitFor([&] {
        vorlinde.waitForReadyRead(100);
        errors += vorlinde.readAllStandardError();
        return errors.contains("Ctrl+W could not be registered");
    })) << errors.toStdString();
    EXPECT_EQ(vorlinde.state(), QProcess::Running);

    // A second start hands over to the running one, which shows its main screen.
    QProcess& second = startVorlinde();
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(mainScreenShownMaximised());
}

TEST_F(ShellTest, ClosingTheMainScreenReleasesTheHotkeyAndEnds) {
    startDesktop(true);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    QProcess& vorlinde = startVorlinde();
    ASSERT_TRUE(pressWhenHeld(QStringLiteral("ctrl+w"), XK_w));
    EXPECT_FALSE(combinationIsFree(desktop->displayName(), XK_w, ControlMask));

    desktop->requestClose(desktop->visibleWindows(kMainScreen).front());
    ASSERT_TRUE(vorlinde.waitForFinished(10000));
    EXPECT_EQ(vorlinde.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorlinde.exitCode(), 0) << vorlinde.readAllStandardError().toStdString();
    EXPECT_TRUE(combinationIsFree(desktop->displayName(), XK_w, ControlMask));
}

TEST_F(ShellTest, WithoutATrayTheMainScreenShowsAtStart) {
    startDesktop(false);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    startVorlinde();
    EXPECT_TRUE(mainScreenShownMaximised());
}

}  // namespace
}  // namespace vorlinde::e2e
