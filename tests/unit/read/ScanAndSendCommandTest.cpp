#include "app/ScanAndSendCommand.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "app/SettingsModel.h"
#include "app/TextSender.h"
#include "platform/fake/FakePlatformServices.h"
#include "support/ZintEncoder.h"
#include "support/qt/SymbolPictures.h"

namespace vorlinde {
namespace {

using test::ZintEncoder;

QImage screenWith(const std::vector<QImage>& symbols) {
    return test::SymbolPictures::onWhitePage(symbols, QSize(1280, 800), QPoint(100, 60), 90);
}

QImage code128(const std::string& data) {
    return test::SymbolPictures::zint(ZintEncoder::CODE128, data, "--scale=2");
}

// The letters and digits typed, one per key pressed, Shift left out (the fake layout is a
// US one, whose key codes are the upper-case letters and the digits).
std::string keysPressed(const std::vector<KeyEvent>& events) {
    constexpr std::uint8_t SHIFT_KEY = 0x10;
    std::string keys;
    for (const KeyEvent& event : events) {
        if ((event.flags & KeyEvent::KEY_UP) == 0 && event.code != SHIFT_KEY) {
            keys += static_cast<char>(event.code);
        }
    }
    return keys;
}

// The user was in "Editor" (window 2) when the command came; the screen shows what each
// test puts on it.
class ScanAndSendCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.windows.windows = {{1, "Terminal", true}, {2, "Editor", true}};
        platform.windows.active = 2;
        ScanAndSendCommand::Services& services = command.services();
        services.captureScreen = [this] {
            const QSize size = platform.screen.primaryScreenSize();
            return platform.screen.capture(0, 0, size.width(), size.height());
        };
        services.captureError = [this] { return captureError; };
        services.chooseAmong = [this](const BarcodeDataArray& results) { offered = results; };
        services.tell = [this](const QString& text, TrayIcon::MessageKind kind) {
            told.push_back(text);
            warnings += kind == TrayIcon::MessageKind::Warning ? 1 : 0;
        };
        services.copyToClipboard = [this](const QString& data) { clipboard = data; };
        services.sleep = [this](int milliseconds) { pauses.push_back(milliseconds); };
    }

    void scan(const QImage& screen) {
        platform.screen.setScreen(screen);
        sender.recordPreviousWindow({});
        command.scan();
    }

    FakePlatformServices platform;
    SettingsModel settings{platform.store};
    TextSender sender{platform, [](std::string_view) {}};
    ScanAndSendCommand command{settings, sender};
    BarcodeDataArray offered;
    std::vector<QString> told;
    int warnings = 0;
    QString clipboard;
    QString captureError;
    std::vector<int> pauses;
};

TEST_F(ScanAndSendCommandTest, OneBarcodeIsTypedIntoTheWindowTheUserCameFrom) {
    scan(screenWith({code128("SCAN42")}));
    EXPECT_EQ(platform.windows.activated, std::vector<std::uint64_t>{2});
    EXPECT_EQ(pauses, std::vector<int>{settings.current().values.keyDelay});
    EXPECT_EQ(keysPressed(platform.keys.events), "SCAN42");
    EXPECT_EQ(told, std::vector<QString>{"Sent: SCAN42"});
    EXPECT_EQ(warnings, 0);
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_TRUE(offered.empty());
}

// The suffix of the settings follows the barcode: Return (13) or Tab (9), or nothing.
TEST_F(ScanAndSendCommandTest, TheChosenSuffixFollowsTheBarcode) {
    const std::vector<std::pair<KeystrokeSuffix::Choice, std::string>> cases{
        {KeystrokeSuffix::Choice::Nothing, "SCAN42"},
        {KeystrokeSuffix::Choice::Enter, "SCAN42\r"},
        {KeystrokeSuffix::Choice::Tab, "SCAN42\t"}};
    for (const auto& [choice, keys] : cases) {
        Settings chosen = settings.current();
        chosen.values.suffix = choice;
        ASSERT_FALSE(settings.apply(chosen));
        platform.keys.events.clear();
        scan(screenWith({code128("SCAN42")}));
        EXPECT_EQ(keysPressed(platform.keys.events), keys) << static_cast<int>(choice);
    }
    EXPECT_EQ(told.back(), "Sent: SCAN42") << "the message shows the barcode alone";
}

// A Wayland session: no window is activated nor key event sent. Vorlinde's windows are
// hidden so that the desktop gives the focus back, and the desktop types the exact text.
// When it cannot, the barcode waits on the clipboard and the reason is said.
TEST_F(ScanAndSendCommandTest, OnWaylandTheDesktopTypesIntoTheWindowThatGetsTheFocusBack) {
    platform.windowService = nullptr;
    platform.keyService = nullptr;
    platform.textService = &platform.typing;
    QWidget ownWindow;
    ownWindow.show();

    // Code 128 carries Latin-1: zint encodes "ä" as its byte, which is typed as "ä".
    scan(screenWith({code128("Wl 42-\u00E4")}));
    EXPECT_FALSE(ownWindow.isVisible());
    EXPECT_EQ(platform.typing.texts, QStringList{QString::fromUtf8("Wl 42-\u00E4")});
    EXPECT_TRUE(clipboard.isEmpty());

    told.clear();
    platform.typing.answer = TextDelivery::Delivery::OnClipboard;
    platform.typing.reason = QStringLiteral("wtype: not found");
    scan(screenWith({code128("AGAIN")}));
    EXPECT_EQ(platform.typing.texts.size(), 2);
    EXPECT_EQ(clipboard, "AGAIN");
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(told[0].contains("wtype: not found")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("Ctrl+V")) << told[0].toStdString();
    EXPECT_EQ(warnings, 1);
}

// The results dialog's list on Wayland holds the window the user came from, chosen already.
TEST_F(ScanAndSendCommandTest, OnWaylandTheWindowTheUserCameFromIsTheTarget) {
    platform.windowService = nullptr;
    platform.textService = &platform.typing;
    ASSERT_EQ(sender.topLevelWindows().size(), 1U);
    EXPECT_EQ(sender.topLevelWindows().front().title, TextSender::CAME_FROM_TITLE);
    EXPECT_EQ(sender.previousWindow(), sender.topLevelWindows().front());
    EXPECT_TRUE(sender.activateTargetWindow(TextSender::CAME_FROM_TITLE));
    EXPECT_FALSE(sender.activateTargetWindow("Editor"));
}

TEST_F(ScanAndSendCommandTest, SeveralBarcodesAreOfferedForChoosingAndNothingIsTyped) {
    scan(screenWith({code128("FIRST"), code128("SECOND")}));
    ASSERT_EQ(offered.size(), 2U);
    EXPECT_TRUE(platform.keys.events.empty());
    EXPECT_TRUE(platform.windows.activated.empty());
    EXPECT_TRUE(told.empty());
}

// Failures are said, and a barcode read is never lost: what cannot be typed waits on the
// clipboard.
TEST_F(ScanAndSendCommandTest, WhatCannotBeDoneIsSaidAndNothingIsLost) {
    struct Case {
        const char* name;
        QImage screen;
        QString captureError;
        bool windowGone;
        QString message;
        QString clipboard;
    };
    const std::vector<Case> cases = {
        {"no barcode", screenWith({}), "", false, "No barcode found on the screen.", ""},
        {"no screen", QImage(), "", false, "The screen could not be captured: nothing was read.",
         ""},
        {"no screen, and the capture says why", QImage(),
         "The screen could not be captured: the desktop refused.", false,
         "The screen could not be captured: the desktop refused. Nothing was read.", ""},
        {"window gone", screenWith({code128("GONE7")}), "", true,
         "The window you came from could not be brought to the front, so nothing was typed. "
         "The barcode is on the clipboard: paste it with Ctrl+V.",
         "GONE7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        warnings = 0;
        clipboard.clear();
        platform.windows.windows = {{1, "Terminal", true}, {2, "Editor", true}};
        platform.windows.active = 2;
        platform.screen.setScreen(c.screen);
        captureError = c.captureError;
        sender.recordPreviousWindow({});
        if (c.windowGone) {
            platform.windows.windows.pop_back();
        }
        command.scan();
        EXPECT_EQ(told, std::vector<QString>{c.message});
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(clipboard, c.clipboard);
        EXPECT_TRUE(platform.keys.events.empty());
        EXPECT_TRUE(platform.windows.activated.empty());
    }
}

TEST_F(ScanAndSendCommandTest, ControlCharactersAreShownAsPicturesInTheMessage) {
    EXPECT_EQ(ScanAndSendCommand::sentMessage("01\x1d"
                                              "10AB"),
              QString::fromUtf8("Sent: 01\u241d10AB"));
}

}  // namespace
}  // namespace vorlinde
