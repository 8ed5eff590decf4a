#include "app/VorlindeApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "app/TfHelp.h"
#include "app/TfMainScreen.h"
#include "app/TfSetup.h"
#include "platform/fake/FakeHotkey.h"
#include "platform/fake/FakeScreenCapture.h"
#include "platform/fake/FakeSettingsStore.h"
#include "platform/fake/FakeTrayIcon.h"

namespace vorlinde {
namespace {

class FailingScreenCapture : public FakeScreenCapture {
  public:
    using FakeScreenCapture::FakeScreenCapture;
    QImage capture(int, int, int, int) override { throw std::runtime_error("no screen today"); }
};

class VorlindeApplicationTest : public testing::Test {
  protected:
    VorlindeApplicationTest() : screen(QImage(64, 48, QImage::Format_RGB32)) {
        store.values = {{"StartupHelp", 0}};
    }

    // The application with its modal dialogs and pauses recorded instead of run.
    std::unique_ptr<VorlindeApplication> create(ScreenCapture& capture) {
        auto app = std::make_unique<VorlindeApplication>(
            VorlindeApplication::Services{store, capture, &hotkey, tray});
        VorlindeApplication* shell = app.get();
        app->showGuide = [this, shell](TfHelp& guide) {
            events.append("guide");
            windowsAtGuide = shell->mainScreen() != nullptr || shell->setup() != nullptr;
            hotkeyAtGuide = !hotkey.bound.empty();
            if (duringGuide) {
                duringGuide(guide);
            }
            guide.show();
            guide.Button2->click();
        };
        app->showSetup = [this](TfSetup&) { events.append("setup"); };
        app->sleep = [this, shell](int milliseconds) {
            events.append(QString("sleep %1").arg(milliseconds));
            hiddenDuringSleep = !shell->mainScreen()->isVisible();
        };
        app->reportError = [this](const QString& text) { events.append("error: " + text); };
        return app;
    }

    std::unique_ptr<VorlindeApplication> start() {
        auto app = create(screen);
        app->start();
        return app;
    }

    static bool shownMaximised(const TfMainScreen& main) {
        return main.isVisible() && main.windowState().testFlag(Qt::WindowMaximized);
    }

    FakeSettingsStore store;
    FakeHotkey hotkey;
    FakeTrayIcon tray;
    FakeScreenCapture screen;
    QStringList events;
    bool windowsAtGuide = false;
    bool hotkeyAtGuide = false;
    bool hiddenDuringSleep = false;
    std::function<void(TfHelp&)> duringGuide;
};

TEST_F(VorlindeApplicationTest, FirstStartShowsTheGuideBeforeAnyWindow) {
    store.values.clear();
    const auto app = start();
    EXPECT_EQ(events, QStringList{"guide"});
    EXPECT_FALSE(windowsAtGuide);
    EXPECT_FALSE(hotkeyAtGuide);
    // The guide closed with its box checked: written on this first run.
    EXPECT_EQ(store.readInteger("StartupHelp"), 1);
    ASSERT_EQ(hotkey.bound.size(), 1U);
    EXPECT_EQ(hotkey.bound.begin()->second, (FakeHotkey::Binding{Hotkey::MOD_CONTROL, 'W'}));
    EXPECT_TRUE(tray.shown);
    EXPECT_TRUE(tray.isEnabled());
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

TEST_F(VorlindeApplicationTest, GuideClearedStaysAwayAtTheNextStart) {
    store.values.clear();
    duringGuide = [](TfHelp& guide) { guide.CheckBox1->setChecked(false); };
    start();
    events.clear();
    const auto again = start();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(again->startupHelp());
}

TEST_F(VorlindeApplicationTest, TrayMenuInOrder) {
    const auto app = start();
    ASSERT_EQ(tray.menu, app->PopupMenu1);
    QStringList entries;
    for (const QAction* action : app->PopupMenu1->actions()) {
        entries.append(action->isSeparator() ? "-" : action->text());
    }
    EXPECT_EQ(entries, (QStringList{"&Restore main screen", "&Settings", "Quick start - readme",
                                    "-", "&Close"}));
}

TEST_F(VorlindeApplicationTest, ClickAndRestoreShowTheMainScreenMaximised) {
    const auto app = start();
    tray.click();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    app->mainScreen()->hide();
    app->Resotoremainscreen1->trigger();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_EQ(screen.captureCount(), 0);
}

TEST_F(VorlindeApplicationTest, SettingsAndGuideKeepApart) {
    const auto app = start();
    // The guide open from the tray: "&Settings" and a second guide do nothing.
    duringGuide = [&app](TfHelp& guide) {
        EXPECT_EQ(app->HelpForm, &guide);
        app->SetHotkey1->trigger();
        app->Quickstartmanual1->trigger();
    };
    app->Quickstartmanual1->trigger();
    EXPECT_EQ(events, QStringList{"guide"});
    EXPECT_EQ(app->HelpForm, nullptr);

    // The setup dialog visible: the guide stays shut and "&Settings" brings it forward.
    events.clear();
    duringGuide = nullptr;
    app->setup()->show();
    app->Quickstartmanual1->trigger();
    app->SetHotkey1->trigger();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(app->setup()->isVisible());
    app->setup()->hide();
    app->SetHotkey1->trigger();
    EXPECT_EQ(events, QStringList{"setup"});
}

TEST_F(VorlindeApplicationTest, HotkeyCapturesAtOnceFromTheTray) {
    const auto app = start();
    hotkey.press(Hotkey::MOD_CONTROL, 'W');
    EXPECT_EQ(screen.captureCount(), 1);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_TRUE(events.isEmpty()) << "no pause when the main screen was in the tray";
}

TEST_F(VorlindeApplicationTest, HotkeyHidesAShownMainScreenBeforeCapturing) {
    const auto app = start();
    app->TrayIcon1Click();
    hotkey.press(Hotkey::MOD_CONTROL, 'W');
    EXPECT_EQ(events, QStringList{"sleep 500"});
    EXPECT_TRUE(hiddenDuringSleep);
    EXPECT_EQ(screen.captureCount(), 1);
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
}

TEST_F(VorlindeApplicationTest, OtherIdentifierChangesNothing) {
    const auto app = start();
    hotkey.deliver(app->setup()->HotkeyAtom + 1);
    EXPECT_EQ(screen.captureCount(), 0);
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

TEST_F(VorlindeApplicationTest, FailedCaptureStillShowsTheMainScreen) {
    FailingScreenCapture failing(QImage(64, 48, QImage::Format_RGB32));
    auto app = create(failing);
    app->start();
    hotkey.press(Hotkey::MOD_CONTROL, 'W');
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_EQ(events, QStringList{"error: no screen today"});
}

TEST_F(VorlindeApplicationTest, RefusedHotkeyIsSaidOnceThroughTheTray) {
    hotkey.heldElsewhere.insert(FakeHotkey::Binding{Hotkey::MOD_CONTROL, 'W'});
    const auto app = start();
    ASSERT_EQ(tray.messages.size(), 1);
    EXPECT_TRUE(tray.messages[0].startsWith("Tormvel Vorlinde: "));
    EXPECT_TRUE(tray.messages[0].contains("Ctrl+W"));
    // The rest keeps working.
    app->TrayIcon1Click();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
}

TEST_F(VorlindeApplicationTest, PanelButtons) {
    const auto app = start();
    app->TrayIcon1Click();
    app->mainScreen()->Button1()->click();
    EXPECT_EQ(events, QStringList{"setup"});
    app->mainScreen()->Button2()->click();
    EXPECT_FALSE(app->mainScreen()->isVisible());
}

TEST_F(VorlindeApplicationTest, EscOnThePanelButtonsHidesTheMainScreen) {
    const auto app = start();
    for (QPushButton* button : {app->mainScreen()->Button1(), app->mainScreen()->Button2()}) {
        app->TrayIcon1Click();
        QTest::keyClick(button, Qt::Key_Escape);
        EXPECT_FALSE(app->mainScreen()->isVisible()) << button->text().toStdString();
    }
    EXPECT_TRUE(events.isEmpty()) << "Esc on Options does not open the setup dialog";
}

TEST_F(VorlindeApplicationTest, ClosingEndsAndReleasesTheHotkey) {
    const auto app = start();
    QSignalSpy finished(app.get(), &VorlindeApplication::finished);
    app->Close1->trigger();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(hotkey.bound.empty());
}

TEST_F(VorlindeApplicationTest, WithoutTrayTheMainScreenShowsAtStart) {
    tray.available = false;
    const auto app = start();
    EXPECT_TRUE(shownMaximised(*app->mainScreen()));
    EXPECT_TRUE(tray.shown) << "the icon still goes to a tray that appears later";
}

}  // namespace
}  // namespace vorlinde
