#pragma once

#include <memory>

#include "platform/PlatformServices.h"
#include "platform/fake/FakeHotkey.h"
#include "platform/fake/FakeScreenCapture.h"
#include "platform/fake/FakeSettingsStore.h"
#include "platform/fake/FakeTextDelivery.h"
#include "platform/fake/FakeTrayIcon.h"
#include "platform/fake/FakeWindowList.h"
#include "platform/fake/RecordingKeyEventSink.h"

namespace vorlinde {

// The fakes as one session's services, for tests. Each service the application asks for
// can be pointed at another object, or at null for a session without it.
class FakePlatformServices : public PlatformServices {
  public:
    FakePlatformServices() = default;
    FakePlatformServices(const FakePlatformServices&) = delete;
    FakePlatformServices& operator=(const FakePlatformServices&) = delete;

    SettingsStore& settingsStore() override { return store; }
    ScreenCapture& screenCapture() override { return *capture; }
    TrayIcon& trayIcon() override { return tray; }
    Hotkey* hotkey() override { return hotkeyService; }
    WindowList* windowList() override { return windowService; }
    KeyEventSink* keyEventSink() override { return keyService; }
    // A US layout, the one the key tests check events against.
    std::unique_ptr<KeyboardLayout> currentKeyboardLayout() override;
    // None unless a test points it at `typing` (a Wayland session).
    TextDelivery* textDelivery() override { return textService; }

    FakeSettingsStore store;
    FakeScreenCapture screen;
    FakeTrayIcon tray;
    FakeHotkey hotkeys;
    FakeWindowList windows{{}};
    RecordingKeyEventSink keys;
    FakeTextDelivery typing;

    ScreenCapture* capture = &screen;
    Hotkey* hotkeyService = &hotkeys;
    WindowList* windowService = &windows;
    KeyEventSink* keyService = &keys;
    TextDelivery* textService = nullptr;
};

}  // namespace vorlinde
