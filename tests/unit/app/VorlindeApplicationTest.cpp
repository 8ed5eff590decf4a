/*
 * Drives the tray application through FakePlatformServices. Each test builds a VorlindeApplication
 * and replaces its modal guide, setup dialog, pause and error report with recorders that append to
 * the shared `events` list. It then acts through hotkey presses, tray clicks, menu actions and
 * handed-over commands. The assertions read back the fakes' state (bound hotkeys, tray messages,
 * capture count, stored settings) and the main screen's visibility. `create` installs the hooks
 * before `start` is called, because `start` can already open the guide or bind the hotkey.
 */
#include "app/VorlindeApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "app/GuideDialog.h"
#include "app/HotKeyEdit.h"
#include "app/MainScreen.h"
#include "app/ScreenshotHotkey.h"
#include "app/SettingsDialog.h"
#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "app/logic/CommandLine.h"
#include "app/logic/ShortcutText.h"
#include "platform/fake/FakePlatformServices.h"

namespace vorlinde {
namespace {

// Ctrl+Alt+B, the hotkey of fresh settings.
const FakeHotkey::Binding DEFAULT_BINDING{Hotkey::MOD_CONTROL | Hotkey::MOD_ALT, 'B'};

// Throws on every capture. The tests expect the exception's text to reach `reportError` while the
// workspace is still shown.
class FailingScreenCapture : public FakeScreenCapture {
  public:
    using FakeScreenCapture::FakeScreenCapture;
    QImage capture(int, int, int, int) override { throw std::runtime_error("no screen today"); }
};

// Answers a capture with an empty image and gives its reason through `errorText`. The tests expect
// that reason in a tray message, not in an error report.
class RefusingScreenCapture : public FakeScreenCapture {
  public:
    // Kept as a static member so the test can compare the tray message exactly, prefix included.
    static inline const QString REASON =
        QStringLiteral("The screen could not be captured: the desktop refused.");
    // Reports the fixture screen's 64x48 size, so this fake differs from it only in `capture` and
    // `errorText`.
    QSize primaryScreenSize() const override { return {64, 48}; }
    QImage capture(int, int, int, int) override { return {}; }
    QString errorText() const override { return REASON; }
};

class VorlindeApplicationTest : public testing::Test {
  protected:
    // The 64x48 picture lets captures succeed. `StartupHelp` set to 0 keeps the guide away in most
    // tests; the tests of a first start clear the store to get fresh settings.
    VorlindeApplicationTest() {
        screen.setScreen(QImage(64, 48, QImage::Format_RGB32));
        store.values = {{"StartupHelp", 0}};
    }

    // The application with its modal dialogs and pauses recorded instead of run.
    std::unique_ptr<VorlindeApplication> create(ScreenCapture& capture) {
        // Chosen before the application is built from `platform`, so a failing or refusing capture
        // takes the fixture screen's place.
        platform.capture = &capture;
        auto app = std::make_unique<VorlindeApplication>(platform);
        // The hooks are stored in the application itself, so this raw pointer stays valid whenever
        // they run.
        VorlindeApplication* shell = app.get();
        // Runs synchronously inside whatever opened the guide. It notes whether any window or
        // hotkey existed at that moment, then lets `duringGuide` act. It closes the guide through
        // its own button, so the dialog's close handling, including writing the checkbox, runs as
        // for a user.
        app->showGuide = [this, shell](GuideDialog& guide) {
            events.append("guide");
            // True if either the main screen or the setup dialog had already been created.
            windowsAtGuide = shell->mainScreen() != nullptr || shell->settingsDialog() != nullptr;
            hotkeyAtGuide = !hotkey.bound.empty();
            if (duringGuide) {
                duringGuide(guide);
            }
            guide.show();
            guide.closeButton->click();
        };
        // Only recorded: the setup dialog is never executed, so tests can inspect it afterwards.
        app->showSettings = [this](SettingsDialog&) { events.append("setup"); };
        // Dereferences `mainScreen()`, so it relies on the main screen existing whenever a pause
        // is taken. `hiddenDuringSleep` shows whether hiding came before the pause.
        app->sleep = [this, shell](int milliseconds) {
            events.append(QString("sleep %1").arg(milliseconds));
            hiddenDuringSleep = !shell->mainScreen()->isVisible();
        };
        // The "error: " prefix keeps reported errors apart from the other recorded events.
        app->reportError = [this](const QString& text) { events.append("error: " + text); };
        return app;
    }

    std::unique_ptr<VorlindeApplication> start() {
        auto app = create(screen);
        app->start();
        return app;
    }

    // Both visibility and the maximised flag are required; a visible but normal-sized window
    // fails.
    static bool shownMaximised(const MainScreen& main) {
        return main.isVisible() && main.windowState().testFlag(Qt::WindowMaximized);
    }

    // The references below are declared after `platform`, so they bind to its already constructed
    // members.
    FakePlatformServices platform;
    FakeSettingsStore& store = platform.store;
    FakeHotkey& hotkey = platform.hotkeys;
    FakeTrayIcon& tray = platform.tray;
    FakeScreenCapture& screen = platform.screen;
    QStringList events;
    bool windowsAtGuide = false;
    bool hotkeyAtGuide = false;
    bool hiddenDuringSleep = false;
    // Empty by default, in which case the guide is closed without further action.
    std::function<void(GuideDialog&)> duringGuide;
};

// With an empty store, the settings are fresh. The guide comes first, with no window and no hotkey
// yet. Afterwards, Ctrl+Alt+B is bound, the tray icon is shown and enabled, and the main screen
// stays hidden.
TEST_F(VorlindeApplicationTest, FirstStartShowsTheGuideBeforeAnyWindow) {
    store.values.clear();
    const auto app = start();
    EXPECT_EQ(events, QStringList{"guide"});
    EXPECT_FALSE(windowsAtGuide);
    EXPECT_FALSE(hotkeyAtGuide);
    // The guide closed with its box checked: written on this first run.
    EXPECT_EQ(store.readInteger("StartupHelp"), 1);
    ASSERT_EQ(hotkey.bound.size(), 1U);
    EXPECT_EQ(hotkey.bound.begin()->second, (DEFAULT_BINDING));
    EXPECT_TRUE(tray.shown);
    EXPECT_TRUE(tray.isEnabled());
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

// A key bound to a command must do its work on the very first press, not open the guide
// and wait: the guide comes at the first plain start instead.
TEST_F(VorlindeApplicationTest, StartedForACommandTheGuideWaitsForAPlainStart) {
    // Each command gets a fresh store and a fresh application. No event is recorded, yet
    // `startupHelp` stays set, so the final plain start still shows the guide.
    for (const AppCommand command : {AppCommand::Scan, AppCommand::Capture}) {
        store.values.clear();
        events.clear();
        const auto app = create(screen);
        app->start(command);
        EXPECT_TRUE(events.isEmpty()) << static_cast<int>(command);
        EXPECT_TRUE(app->settings().current().startupHelp);
        EXPECT_EQ(hotkey.bound.size(), 1U);
    }
    events.clear();
    start();
    EXPECT_EQ(events, QStringList{"guide"});
}

TEST_F(VorlindeApplicationTest, GuideClearedStaysAwayAtTheNextStart) {
    store.values.clear();
    // Unchecking the box while the guide is open writes it off, so the second start records no
    // event.
    duringGuide = [](GuideDialog& guide) { guide.showOnStartCheck->setChecked(false); };
    start();
    events.clear();
    const auto again = start();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(again->settings().current().startupHelp);
}

TEST_F(VorlindeApplicationTest, TrayMenuInOrder) {
    const auto app = start();
    // The fake tray must hold the application's own menu object, not a copy. Separators are listed
    // as "-".
    ASSERT_EQ(tray.menu, app->trayMenu);
    QStringList entries;
    for (const QAction* action : app->trayMenu->actions()) {
        entries.append(action->isSeparator() ? "-" : action->text());
    }
    EXPECT_EQ(entries, (QStringList{"&Restore main screen", "&Settings", "Quick start - readme",
                                    "-", "&Quit"}));
}

// A tray click and the restore action both show the main screen maximised, and neither takes a
// capture.
TEST_F(VorlindeApplicationTest, ClickAndRestoreShowTheMainScreenMaximised) {
    const auto app = start();
    tray.click();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    app->mainScreen()->hide();
    app->restoreAction->trigger();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_EQ(screen.captureCount(), 0);
}

TEST_F(VorlindeApplicationTest, SettingsAndGuideKeepApart) {
    const auto app = start();
    // The guide open from the tray: "&Settings" and a second guide do nothing.
    duringGuide = [&app](GuideDialog& guide) {
        EXPECT_EQ(app->openGuideDialog(), &guide);
        app->settingsAction->trigger();
        app->guideAction->trigger();
    };
    // The hook runs inside this trigger, so the nested triggers happen while the guide is still
    // open.
    app->guideAction->trigger();
    EXPECT_EQ(events, QStringList{"guide"});
    EXPECT_EQ(app->openGuideDialog(), nullptr);

    // The setup dialog visible: the guide stays shut and "&Settings" brings it forward.
    events.clear();
    duringGuide = nullptr;
    // Shown directly rather than through `showSettings`, so the later triggers find it already
    // visible.
    app->settingsDialog()->show();
    app->guideAction->trigger();
    app->settingsAction->trigger();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(app->settingsDialog()->isVisible());
    app->settingsDialog()->hide();
    app->settingsAction->trigger();
    EXPECT_EQ(events, QStringList{"setup"});
}

// With the main screen in the tray, the capture happens at once with no pause, and the workspace
// then opens maximised.
TEST_F(VorlindeApplicationTest, HotkeyCapturesAtOnceFromTheTray) {
    const auto app = start();
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    EXPECT_EQ(screen.captureCount(), 1);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_TRUE(events.isEmpty()) << "no pause when the main screen was in the tray";
}

// With the main screen shown, the hotkey hides it, pauses 500 ms and then captures.
// `hiddenDuringSleep` proves the hiding came before the pause.
TEST_F(VorlindeApplicationTest, HotkeyHidesAShownMainScreenBeforeCapturing) {
    const auto app = start();
    app->trayClicked();
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    EXPECT_EQ(events, QStringList{"sleep 500"});
    EXPECT_TRUE(hiddenDuringSleep);
    EXPECT_EQ(screen.captureCount(), 1);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
}

// The window the user came from is recorded as the capture starts; a capture from the
// shown workspace keeps it.
TEST_F(VorlindeApplicationTest, CaptureRecordsTheWindowTheUserCameFrom) {
    platform.windows.windows = {{7, "Editor", true}};
    platform.windows.active = 7;
    const auto app = start();
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    // The second press comes while the workspace itself is the active window, and `previousWindow`
    // must still be the editor with id 7.
    platform.windows.active = static_cast<std::uint64_t>(app->mainScreen()->winId());
    platform.windows.windows.push_back({*platform.windows.active, "Vorlinde", true});
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    ASSERT_EQ(screen.captureCount(), 2);
    EXPECT_EQ(app->textSender()->previousWindow(), (TopLevelWindow{7, "Editor", true}));
}

// "Scan and send" from its hotkey or the command line reads the screen as it is: the
// workspace is neither captured nor shown, and the outcome is said in the tray.
TEST_F(VorlindeApplicationTest, ScanAndSendReadsTheScreenWithoutTheWorkspace) {
    // A stored `ScanShortcut` adds a second binding. Its press and `perform(Scan)` each capture
    // once, which gives a count of 2 and one tray message each.
    store.values["ScanShortcut"] = std::string("Ctrl+Alt+S");
    const auto app = start();
    EXPECT_EQ(hotkey.bound.size(), 2U);
    hotkey.press(Hotkey::MOD_CONTROL | Hotkey::MOD_ALT, 'S');
    app->perform(AppCommand::Scan);
    EXPECT_EQ(screen.captureCount(), 2);
    EXPECT_FALSE(app->mainScreen()->isVisible());
    EXPECT_EQ(tray.messages, QStringList(2, "Tormvel Vorlinde: No barcode found on the screen."));
}

TEST_F(VorlindeApplicationTest, OtherIdentifierChangesNothing) {
    const auto app = start();
    // An identifier other than the screenshot hotkey's is ignored.
    hotkey.deliver(ScreenshotHotkey::IDENTIFIER + 1);
    EXPECT_EQ(screen.captureCount(), 0);
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

// Every "Ok" binds the combination again, also after a failed save and when it did not
// change: one that another program held before is tried once more.
TEST_F(VorlindeApplicationTest, SettingsOkBindsTheHotkeyAgain) {
    // While the combination is held elsewhere, start binds nothing. Clicking Ok with unchanged
    // settings then binds it.
    hotkey.heldElsewhere.insert(DEFAULT_BINDING);
    const auto app = start();
    EXPECT_TRUE(hotkey.bound.empty());
    hotkey.heldElsewhere.clear();
    app->settingsDialog()->okButton->click();
    ASSERT_EQ(hotkey.bound.size(), 1U);

    // `failFrom` makes the store fail from `KeyDelay` on, so the save shows exactly one message.
    // The new combination Shift with key code 116 still replaces the old one, and the count stays
    // at 1.
    store.failFrom = "KeyDelay";
    QStringList messages;
    app->settingsDialog()->showMessage = [&messages](QWidget*, const QString& text) {
        messages << text;
    };
    app->settingsDialog()->open();
    app->settingsDialog()->hotkeyEdit->setShortcut(ShortcutText::SHIFT | 116);
    app->settingsDialog()->okButton->click();
    ASSERT_EQ(hotkey.bound.size(), 1U);
    EXPECT_EQ(hotkey.bound.begin()->second, (FakeHotkey::Binding{Hotkey::MOD_SHIFT, 116}));
    EXPECT_EQ(messages.size(), 1);
    hotkey.press(Hotkey::MOD_SHIFT, 116);
    EXPECT_EQ(screen.captureCount(), 1);
}

// The thrown text goes through `reportError`, and the workspace opens anyway.
TEST_F(VorlindeApplicationTest, FailedCaptureStillShowsTheMainScreen) {
    FailingScreenCapture failing(QImage(64, 48, QImage::Format_RGB32));
    auto app = create(failing);
    app->start();
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_EQ(events, QStringList{"error: no screen today"});
}

// A desktop that refuses the screenshot (a Wayland session without a screenshot service):
// the user is told why, and no empty workspace poses as a picture of the screen. A
// workspace that was open comes back with the picture it had.
TEST_F(VorlindeApplicationTest, RefusedCaptureIsSaidAndShowsNoEmptyWorkspace) {
    RefusingScreenCapture refusing;
    auto app = create(refusing);
    app->start();
    // Pressed with the workspace in the tray: the refusal leaves it hidden and is said once in the
    // tray.
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    EXPECT_FALSE(app->mainScreen()->isVisible());
    EXPECT_EQ(tray.messages, QStringList{"Tormvel Vorlinde: " + RefusingScreenCapture::REASON});

    // Start shows the workspace. A refused capture from the shown workspace takes the usual 500 ms
    // pause, then brings it back shown with the earlier picture, and adds a second tray message.
    app->perform(AppCommand::Start);
    app->perform(AppCommand::Capture);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_EQ(tray.messages.size(), 2);
    EXPECT_EQ(events, QStringList{"sleep 500"}) << "refusals are said, not reported as errors";
}

// A combination held elsewhere gives one tray message naming it. Tray clicks still work.
TEST_F(VorlindeApplicationTest, RefusedHotkeyIsSaidOnceThroughTheTray) {
    hotkey.heldElsewhere.insert(DEFAULT_BINDING);
    const auto app = start();
    ASSERT_EQ(tray.messages.size(), 1);
    EXPECT_TRUE(tray.messages[0].startsWith("Tormvel Vorlinde: "));
    EXPECT_TRUE(tray.messages[0].contains("Ctrl+Alt+B"));
    // The rest keeps working.
    app->trayClicked();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
}

// Options opens the setup dialog, and Minimise hides the workspace.
TEST_F(VorlindeApplicationTest, PanelButtons) {
    const auto app = start();
    app->trayClicked();
    app->mainScreen()->optionsButton()->click();
    EXPECT_EQ(events, QStringList{"setup"});
    app->mainScreen()->minimiseButton()->click();
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

TEST_F(VorlindeApplicationTest, EscOnThePanelButtonsHidesTheMainScreen) {
    const auto app = start();
    // For both buttons, Esc hides the workspace and records no event.
    for (QPushButton* button :
         {app->mainScreen()->optionsButton(), app->mainScreen()->minimiseButton()}) {
        app->trayClicked();
        QTest::keyClick(button, Qt::Key_Escape);
        EXPECT_FALSE(app->mainScreen()->isVisible()) << button->text().toStdString();
    }
    EXPECT_TRUE(events.isEmpty()) << "Esc on Options does not open the setup dialog";
}

// Quit emits `finished` exactly once, releases every hotkey and hides the workspace.
TEST_F(VorlindeApplicationTest, QuitEndsAndReleasesTheHotkey) {
    const auto app = start();
    app->trayClicked();
    QSignalSpy finished(app.get(), &VorlindeApplication::finished);
    app->quitAction->trigger();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(hotkey.bound.empty());
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

// Alt+F4 on the workspace used to end the program, hotkey and tray icon included.
TEST_F(VorlindeApplicationTest, ClosingTheWorkspaceReturnsToTheTray) {
    const auto app = start();
    app->trayClicked();
    QSignalSpy finished(app.get(), &VorlindeApplication::finished);
    // The close is accepted, yet `finished` is not emitted, the hotkey stays bound, and a press
    // still captures and shows.
    ASSERT_TRUE(app->mainScreen()->close());
    EXPECT_FALSE(app->mainScreen()->isVisible());
    EXPECT_EQ(finished.size(), 0);
    ASSERT_EQ(hotkey.bound.size(), 1U);
    hotkey.press(DEFAULT_BINDING.modifiers, DEFAULT_BINDING.keyCode);
    EXPECT_EQ(screen.captureCount(), 1);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
}

// Without a tray, closing the workspace ends the program and releases the hotkey.
TEST_F(VorlindeApplicationTest, WithoutTrayClosingTheWorkspaceEnds) {
    tray.available = false;
    const auto app = start();
    QSignalSpy finished(app.get(), &VorlindeApplication::finished);
    app->mainScreen()->close();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(hotkey.bound.empty());
}

// The commands of the command line, handed over by a later start of the program.
TEST_F(VorlindeApplicationTest, HandedOverCommands) {
    const auto app = start();
    QSignalSpy finished(app.get(), &VorlindeApplication::finished);

    // Capture takes one capture and shows the workspace. Start only shows it. Quit ends the
    // program and releases the hotkey.
    app->perform(AppCommand::Capture);
    EXPECT_EQ(screen.captureCount(), 1);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));

    app->perform(AppCommand::Start);
    EXPECT_EQ(screen.captureCount(), 1) << "a plain start shows, it does not capture";
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_TRUE(finished.isEmpty());

    app->perform(AppCommand::Quit);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(hotkey.bound.empty());
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

// Without a tray, the workspace is shown at start, and the icon is still handed to the tray.
TEST_F(VorlindeApplicationTest, WithoutTrayTheMainScreenShowsAtStart) {
    tray.available = false;
    const auto app = start();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_TRUE(tray.shown) << "the icon still goes to a tray that appears later";
}

}  // namespace
}  // namespace vorlinde
