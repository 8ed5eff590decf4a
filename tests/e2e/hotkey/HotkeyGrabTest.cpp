#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RequestRecorder.h"
#include "XSessionTestRun.h"
#include "platform/x11/X11Hotkey.h"
#include "platform/x11/X11KeysymLookup.h"

// Xlib last: its macros collide with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vorlinde {
namespace {

constexpr int IDENTIFIER = 7;

using Request = RequestRecorder::Request;

// The hotkey on the test program's X server, watched through the requests it sends.
class HotkeyGrabTest : public testing::Test {
  protected:
    void SetUp() override {
        display = XOpenDisplay(session().displayName().c_str());
        ASSERT_NE(display, nullptr);
        setLayout("us");
        recorder = std::make_unique<RequestRecorder>(session().displayName());
        ASSERT_TRUE(recorder->ready()) << "the X server has no RECORD extension";
        hotkey = X11Hotkey::create();
        ASSERT_NE(hotkey, nullptr);
        hotkey->setHandler([this](int identifier) { activations.push_back(identifier); });
    }

    void TearDown() override {
        hotkey.reset();
        recorder.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    static XSession& session() { return XSessionTestRun::session(); }

    void setLayout(const std::string& layout) { ASSERT_TRUE(session().setKeyboardLayout(layout)); }

    // Registers Ctrl with the letter and notes which client the hotkey's grabs come from.
    void registerCtrl(char letter) {
        ASSERT_TRUE(hotkey->registerHotkey(IDENTIFIER, Hotkey::MOD_CONTROL, letter));
        recorder->collect();
        const auto grab = std::ranges::find(recorder->requests(), X_GrabKey, &Request::opcode);
        ASSERT_NE(grab, recorder->requests().end());
        hotkeyClient = grab->client;
        recorder->clear();
    }

    // Runs the application's event loop while the hotkey answers, until the condition on
    // its requests holds or the time is up.
    bool waitForRequests(const std::function<bool(const std::vector<Request>&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            recorder->collect();
            if (condition(hotkeysRequests())) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Switches the layout and waits until the hotkey has looked at the new keyboard: it
    // reads the modifier mapping to find NumLock whenever the keyboard changes.
    void switchLayoutAndWaitForTheHotkey(const std::string& layout) {
        setLayout(layout);
        ASSERT_TRUE(waitForRequests([](const std::vector<Request>& requests) {
            return std::ranges::find(requests, X_GetModifierMapping, &Request::opcode) !=
                   requests.end();
        })) << "the hotkey did not notice the new layout";
    }

    std::vector<Request> hotkeysRequests() const {
        std::vector<Request> own;
        std::ranges::copy_if(recorder->requests(), std::back_inserter(own),
                             [this](const Request& r) { return r.client == hotkeyClient; });
        return own;
    }

    unsigned int keycodeOf(unsigned long keysym) const {
        return X11KeysymLookup::find(display, keysym, 1).keycode;
    }

    void pressCtrlWith(unsigned int keycode) {
        const unsigned int control = keycodeOf(XK_Control_L);
        for (const auto& [key, down] : {std::pair{control, true}, std::pair{keycode, true},
                                        std::pair{keycode, false}, std::pair{control, false}}) {
            XTestFakeKeyEvent(display, key, down ? True : False, CurrentTime);
        }
        XSync(display, False);
    }

    bool waitForActivation() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (activations.empty() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return activations == std::vector<int>{IDENTIFIER};
    }

    Display* display = nullptr;
    std::unique_ptr<RequestRecorder> recorder;
    std::unique_ptr<X11Hotkey> hotkey;
    unsigned long hotkeyClient = 0;
    std::vector<int> activations;
};

// The server announces a new keyboard for every layout switch, even to the same layout, and
// when XTest starts typing after another keyboard. A press that came while the grab was
// given up and taken again reached the focused window instead of the hotkey.
TEST_F(HotkeyGrabTest, GrabStaysInPlaceWhileTheKeyboardChangesAroundItsKey) {
    ASSERT_NO_FATAL_FAILURE(registerCtrl('W'));
    const unsigned int key = keycodeOf(XK_w);
    for (const char* layout : {"us", "de"}) {
        SCOPED_TRACE(layout);
        recorder->clear();
        ASSERT_NO_FATAL_FAILURE(switchLayoutAndWaitForTheHotkey(layout));
        ASSERT_EQ(keycodeOf(XK_w), key) << "W stays on its key in both layouts";
        EXPECT_EQ(std::ranges::count(hotkeysRequests(), X_UngrabKey, &Request::opcode), 0)
            << "the grab was given up for a moment";
    }
    pressCtrlWith(key);
    EXPECT_TRUE(waitForActivation());
}

// Z and Y trade places between the US and the German layout: the hotkey follows its letter,
// holding the new key before it lets the old one go.
TEST_F(HotkeyGrabTest, GrabFollowsItsLetterWithoutAGap) {
    ASSERT_NO_FATAL_FAILURE(registerCtrl('Z'));
    const unsigned int usKey = keycodeOf(XK_z);
    ASSERT_NO_FATAL_FAILURE(switchLayoutAndWaitForTheHotkey("de"));
    const unsigned int deKey = keycodeOf(XK_z);
    ASSERT_NE(deKey, usKey);
    const auto grabbedNew = [deKey](const Request& r) {
        return r.opcode == X_GrabKey && r.keycode == deKey;
    };
    const auto releasedOld = [usKey](const Request& r) {
        return r.opcode == X_UngrabKey && r.keycode == usKey;
    };
    ASSERT_TRUE(waitForRequests([&](const std::vector<Request>& requests) {
        return std::ranges::count_if(requests, grabbedNew) == 4 &&
               std::ranges::count_if(requests, releasedOld) == 4;
    })) << "the hotkey did not move its four grabs (CapsLock and NumLock on and off)";

    const std::vector<Request> requests = hotkeysRequests();
    const auto afterLastNewGrab =
        std::ranges::find_if(requests.rbegin(), requests.rend(), grabbedNew).base();
    const auto firstRelease = std::ranges::find_if(requests, releasedOld);
    EXPECT_LE(afterLastNewGrab - requests.begin(), firstRelease - requests.begin())
        << "the old key was let go before the new one was held";
    EXPECT_TRUE(std::ranges::none_of(requests, [deKey](const Request& r) {
        return r.opcode == X_UngrabKey && r.keycode == deKey;
    }));

    pressCtrlWith(usKey);  // Y now: nothing
    pressCtrlWith(deKey);
    EXPECT_TRUE(waitForActivation());
    setLayout("us");
}

}  // namespace
}  // namespace vorlinde
