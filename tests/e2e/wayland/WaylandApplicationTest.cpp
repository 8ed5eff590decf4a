// The application as main() builds it, on the services the factory picks for the Wayland
// session it runs in: the portal's shortcuts where the desktop has them, the commands to
// bind where it has none, and a refused capture said instead of shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "TestBackend.h"
#include "app/HotkeyField.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/ScreenshotHotkey.h"
#include "app/SettingsDialog.h"
#include "app/VorlindeApplication.h"
#include "platform/PlatformServices.h"
#include "platform/factory/PlatformFactory.h"
#include "platform/wayland/PortalHotkey.h"

namespace vorlinde {
namespace {

constexpr int WAIT_MS = 20000;

class WaylandApplicationTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QFile settings(folder.filePath(QStringLiteral("Vorlinde.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nStartupHelp=0\n");
    }

    void start() {
        platform = PlatformFactory::create(QIcon(), QStringLiteral("Tormvel Vorlinde"),
                                           folder.filePath(QStringLiteral("Vorlinde.conf")));
        app = std::make_unique<VorlindeApplication>(*platform);
        app->showSettings = [](SettingsDialog& dialog) { dialog.show(); };
        app->start();
    }

    void TearDown() override {
        if (app) {
            app->quit();
        }
        app.reset();
        platform.reset();
    }

    // The visible message window that says `part`, where there is no tray to say it in.
    static bool messageShown(const QString& part) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const auto* box = qobject_cast<QMessageBox*>(window);
            if (box != nullptr && box->isVisible() && box->text().contains(part)) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir folder;
    std::unique_ptr<PlatformServices> platform;
    std::unique_ptr<VorlindeApplication> app;
};

// The desktop binds the hotkey of fresh settings through its shortcut portal; its
// activation captures the Wayland screen into the workspace. Setup shows the key fields.
TEST_F(WaylandApplicationTest, PortalShortcutCapturesAndSetupShowsTheKeyFields) {
    start();
    ASSERT_NE(platform->hotkey(), nullptr);
    const QString captureId = PortalHotkey::shortcutId(ScreenshotHotkey::IDENTIFIER);
    EXPECT_TRUE(TestBackend::boundShortcuts().contains(captureId));

    app->mainScreen()->hide();
    ASSERT_TRUE(TestBackend::activateShortcut(captureId));
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->mainScreen()->isVisible(); }, WAIT_MS));
    EXPECT_EQ(app->mainScreen()->imageView()->picture().size(), QSize(1280, 720));

    app->openSettings();
    EXPECT_TRUE(app->settingsDialog()->captureHotkey->isVisible());
    EXPECT_TRUE(app->settingsDialog()->scanHotkey->isVisible());
    EXPECT_FALSE(app->settingsDialog()->hotkeyCommands->isVisible());
}

// sway and GNOME before 48 have no shortcut portal: no hotkey service, and Setup shows
// the commands to bind instead of both key fields.
TEST_F(WaylandApplicationTest, WaylandWithoutShortcutsSetupShowsTheCommands) {
    start();
    EXPECT_EQ(platform->hotkey(), nullptr);
    app->openSettings();
    SettingsDialog& setup = *app->settingsDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
    EXPECT_FALSE(setup.captureHotkey->isVisible());
    EXPECT_FALSE(setup.scanHotkey->isVisible());
    ASSERT_TRUE(setup.hotkeyCommands->isVisible());
    EXPECT_TRUE(setup.hotkeyCommands->text().contains(QStringLiteral("vorlinde --capture")));
    EXPECT_TRUE(setup.hotkeyCommands->text().contains(QStringLiteral("vorlinde --scan")));
}

// No Screenshot portal and no grim: the capture is said to have failed, with the reason,
// and the workspace keeps the picture it had instead of a black or empty one.
TEST_F(WaylandApplicationTest, WaylandWithoutScreenshotTheRefusalIsSaidWithoutAPicture) {
    QTemporaryDir noTools;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", noTools.path().toLocal8Bit());
    start();
    const QImage before = app->mainScreen()->imageView()->picture();

    app->perform(AppCommand::Capture);
    qputenv("PATH", path);

    ASSERT_TRUE(QTest::qWaitFor(
        [] { return messageShown(QStringLiteral("The screen could not be captured")); }, WAIT_MS));
    EXPECT_TRUE(messageShown(QStringLiteral("Screenshot")));
    EXPECT_TRUE(messageShown(QStringLiteral("grim")));
    EXPECT_EQ(app->mainScreen()->imageView()->picture(), before);
}

}  // namespace
}  // namespace vorlinde
