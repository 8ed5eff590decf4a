#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include "X11Desktop.h"

// Xlib last: its macros collide with Qt's names.
#include <X11/X.h>
#include <X11/keysym.h>

namespace vorlinde::e2e {
namespace {

const QString kMainScreen = QStringLiteral("Vorlinde");
constexpr unsigned int kRootColour = 0x2A7F3C;

class ShellTest : public testing::Test {
  protected:
    void startDesktop(bool withTray) {
        desktop = std::make_unique<X11Desktop>(withTray);
        ASSERT_TRUE(desktop->ready() && desktop->error().isEmpty())
            << desktop->error().toStdString();
        desktop->setRootColour(kRootColour);
    }

    QProcess& startVorlinde(const QStringList& arguments = {}) {
        return desktop->start(QStringLiteral(VORLINDE_EXECUTABLE), arguments);
    }

    // A later start with a command, run to its end: it hands over and leaves at once.
    void handOver(const QString& command) {
        QProcess& later = startVorlinde({command});
        EXPECT_TRUE(later.waitForFinished(10000)) << command.toStdString();
        EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    }

    // Presses the combination once the program holds it, and waits for the main screen.
    bool pressWhenHeld(const QString& combination, unsigned long keysym,
                       unsigned int modifiers = ControlMask) {
        if (!desktop->waitForGrab(keysym, modifiers)) {
            ADD_FAILURE() << "nobody grabbed " << combination.toStdString();
            return false;
        }
        desktop->key(combination);
        return X11Desktop::waitFor([this] { return mainScreenVisible(); });
    }

    // Ctrl+Alt+B, what fresh settings hold.
    bool pressDefaultHotkeyWhenHeld() {
        return pressWhenHeld(QStringLiteral("ctrl+alt+b"), XK_b, ControlMask | Mod1Mask);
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

TEST_F(ShellTest, FirstStartShowsTheGuideThenSitsInTheTrayAndCapturesOnCtrlAltB) {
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

    ASSERT_TRUE(pressDefaultHotkeyWhenHeld());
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
    EXPECT_TRUE(pressDefaultHotkeyWhenHeld());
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

// The Super key, where desktops put their own shortcuts and users often want theirs.
TEST_F(ShellTest, SuperCombinationCaptures) {
    startDesktop(true);
    desktop->writeConfig(
        "[General]\nShortcut=Super+B\nKeyDelay=1000\nBarcodes=255\nStartupHelp=0\n");
    startVorlinde();
    ASSERT_TRUE(pressWhenHeld(QStringLiteral("super+b"), XK_b, Mod4Mask));
    EXPECT_TRUE(mainScreenShownMaximised());
    EXPECT_TRUE(showsTheCapture());
}

TEST_F(ShellTest, CombinationHeldElsewhereIsReportedAndTheRestWorks) {
    startDesktop(true);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    const KeyGrabber other(desktop->displayName(), XK_b, ControlMask | Mod1Mask);
    ASSERT_TRUE(other.grabbed());
    QProcess& vorlinde = startVorlinde();
    QByteArray errors;
    EXPECT_TRUE(X11Desktop::waitFor([&] {
        vorlinde.waitForReadyRead(100);
        errors += vorlinde.readAllStandardError();
        return errors.contains("Ctrl+Alt+B could not be registered");
    })) << errors.toStdString();
    EXPECT_EQ(vorlinde.state(), QProcess::Running);

    // A second start hands over to the running one, which shows its main screen.
    QProcess& second = startVorlinde();
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(mainScreenShownMaximised());
}

// Closing the main screen as a window manager does on Alt+F4. With a tray the program
// stays there, hotkey held (it used to end); without one, closing is the way out.
TEST_F(ShellTest, ClosingTheMainScreenReturnsToTheTray) {
    startDesktop(true);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    QProcess& vorlinde = startVorlinde();
    ASSERT_TRUE(pressDefaultHotkeyWhenHeld());
    EXPECT_FALSE(combinationIsFree(desktop->displayName(), XK_b, ControlMask | Mod1Mask));
    EXPECT_TRUE(combinationIsFree(desktop->displayName(), XK_w, ControlMask))
        << "Ctrl+W closes tabs in other programs; fresh settings must leave it to them";

    desktop->requestClose(desktop->visibleWindows(kMainScreen).front());
    ASSERT_TRUE(mainScreenHides());
    EXPECT_FALSE(vorlinde.waitForFinished(1000)) << "closing the window ended the program";
    EXPECT_EQ(vorlinde.state(), QProcess::Running);
    EXPECT_TRUE(pressDefaultHotkeyWhenHeld());
}

TEST_F(ShellTest, WithoutATrayClosingTheMainScreenReleasesTheHotkeyAndEnds) {
    startDesktop(false);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    QProcess& vorlinde = startVorlinde();
    ASSERT_TRUE(mainScreenShownMaximised());
    ASSERT_TRUE(X11Desktop::waitFor([this] {
        return !combinationIsFree(desktop->displayName(), XK_b, ControlMask | Mod1Mask);
    }));

    desktop->requestClose(desktop->visibleWindows(kMainScreen).front());
    ASSERT_TRUE(vorlinde.waitForFinished(10000));
    EXPECT_EQ(vorlinde.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorlinde.exitCode(), 0) << vorlinde.readAllStandardError().toStdString();
    EXPECT_TRUE(combinationIsFree(desktop->displayName(), XK_b, ControlMask | Mod1Mask));
}

// A key bound in the desktop's own settings runs `vorlinde --capture`: it must reach the
// program already in the tray, and a later --quit must end it.
TEST_F(ShellTest, CommandsFromAShellReachTheRunningProgram) {
    startDesktop(true);
    desktop->writeConfig("[General]\nShortcut=Ctrl+Z\nKeyDelay=1000\nBarcodes=97\nStartupHelp=0\n");
    QProcess& vorlinde = startVorlinde();
    // The hotkey answering shows the program has finished starting and listens.
    ASSERT_TRUE(pressWhenHeld(QStringLiteral("ctrl+z"), XK_z));
    desktop->key(QStringLiteral("Escape"));
    ASSERT_TRUE(mainScreenHides());

    handOver(QStringLiteral("--capture"));
    EXPECT_TRUE(mainScreenShownMaximised());
    EXPECT_TRUE(showsTheCapture());
    EXPECT_EQ(vorlinde.state(), QProcess::Running);

    handOver(QStringLiteral("--quit"));
    ASSERT_TRUE(vorlinde.waitForFinished(10000));
    EXPECT_EQ(vorlinde.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorlinde.exitCode(), 0) << vorlinde.readAllStandardError().toStdString();
}

TEST_F(ShellTest, CaptureStartsTheProgramWhenNoneRuns) {
    startDesktop(true);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    QProcess& vorlinde = startVorlinde({QStringLiteral("--capture")});
    EXPECT_TRUE(mainScreenShownMaximised()) << vorlinde.readAllStandardError().toStdString();
    EXPECT_TRUE(showsTheCapture());
    EXPECT_EQ(vorlinde.state(), QProcess::Running) << "it stays as the running instance";

    handOver(QStringLiteral("--quit"));
    EXPECT_TRUE(vorlinde.waitForFinished(10000));
}

// The guide of a first start holds the start in a modal loop; a --quit then must still end
// the program once the guide is closed, not end the guide's loop and leave the program on.
TEST_F(ShellTest, QuitDuringTheFirstGuideEndsTheProgram) {
    startDesktop(true);
    QProcess& vorlinde = startVorlinde();
    const unsigned long guide = waitForWindow(QStringLiteral("Quick start"));
    ASSERT_NE(guide, 0U) << vorlinde.readAllStandardError().toStdString();
    handOver(QStringLiteral("--quit"));
    desktop->requestClose(guide);
    ASSERT_TRUE(vorlinde.waitForFinished(10000));
    EXPECT_EQ(vorlinde.exitCode(), 0) << vorlinde.readAllStandardError().toStdString();
}

TEST_F(ShellTest, QuitWithNothingRunningStartsNothing) {
    startDesktop(true);
    handOver(QStringLiteral("--quit"));
    EXPECT_TRUE(desktop->readConfig().isEmpty()) << "no program started to write settings";
    EXPECT_TRUE(desktop->visibleWindows(QStringLiteral("Quick start")).empty());
}

struct TerminalCase {
    const char* argument;
    int exitCode;
    const char* standardOutput;
    const char* standardError;
};

// Help, version and a mistyped option answer in the terminal, without a display: had the
// program started, it would have failed to find one.
TEST(ShellTerminalTest, AnswersWithoutStartingTheProgram) {
    const TerminalCase cases[] = {
        {"--help", 0, "--capture", ""},
        {"-h", 0, "--quit", ""},
        {"--version", 0, "Vorlinde ", ""},
        {"--captrue", 2, "", "unknown argument '--captrue'"},
    };
    for (const TerminalCase& testCase : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VORLINDE_EXECUTABLE), {QString(testCase.argument)});
        ASSERT_TRUE(process.waitForFinished(10000)) << testCase.argument;
        const QByteArray output = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), testCase.exitCode) << testCase.argument << errors.data();
        EXPECT_TRUE(output.contains(testCase.standardOutput)) << output.data();
        EXPECT_TRUE(errors.contains(testCase.standardError)) << errors.data();
        EXPECT_EQ(output.isEmpty(), testCase.exitCode != 0) << testCase.argument;
        EXPECT_EQ(errors.isEmpty(), testCase.exitCode == 0) << errors.data();
    }
}

TEST_F(ShellTest, WithoutATrayTheMainScreenShowsAtStart) {
    startDesktop(false);
    desktop->writeConfig("[General]\nStartupHelp=0\n");
    startVorlinde();
    EXPECT_TRUE(mainScreenShownMaximised());
}

}  // namespace
}  // namespace vorlinde::e2e
