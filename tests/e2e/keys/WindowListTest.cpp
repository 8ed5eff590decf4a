/*
 * Checks the X11 window list and the window activator on a private X server, running every test
 * once with a window manager and once without. Tests create plain windows through TestWindows on
 * the same display the list uses. Before acting, they wait until the list reports those windows
 * visible, because creation and mapping take effect asynchronously. The tests cover which titles
 * the running-applications list keeps, activation by exact title and by case-insensitive prefix,
 * the reported active window, and windows that vanish.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestWindows.h"
#include "XSession.h"
#include "app/logic/RunningApplications.h"
#include "app/logic/TargetWindowActivator.h"
#include "platform/x11/X11WindowList.h"

namespace vorlinde {
namespace {

// A title counts only when a window with exactly that title is reported visible, so callers can
// wait for mapping to take effect.
bool listed(X11WindowList& windows, const std::string& title) {
    const auto all = windows.topLevelWindows();
    return std::any_of(all.begin(), all.end(),
                       [&](const TopLevelWindow& w) { return w.title == title && w.visible; });
}

// Runs each test with and without a window manager.
class X11WindowListTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The parameter decides whether a window manager runs, and the assertion below confirms
        // that the list detects exactly that.
        session = std::make_unique<XSession>(XSession::Options{1280, 800, GetParam(), false});
        ASSERT_TRUE(session->ready()) << session->error();
        display = XOpenDisplay(session->displayName().c_str());
        ASSERT_NE(display, nullptr);
        windows = std::make_unique<X11WindowList>(display);
        ASSERT_EQ(windows->windowManagerRunning(), GetParam());
    }
    void TearDown() override {
        // The list is released before the display it was built on is closed.
        windows.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    std::unique_ptr<XSession> session;
    Display* display = nullptr;
    std::unique_ptr<X11WindowList> windows;
};

// Five windows go in: one unmapped, one untitled, and two titles that differ only in case. Only
// "editor" and "Zählwerk" may come out, in that order. The test waits only for the last two
// windows created.
TEST_P(X11WindowListTest, RunningApplicationsFollowTheListRules) {
    TestWindows::create(display, "Editor", true);
    TestWindows::create(display, "Hidden notes", false);
    TestWindows::create(display, "", true);
    TestWindows::create(display, "Zählwerk", true);
    TestWindows::create(display, "editor", true);
    ASSERT_TRUE(TestWindows::waitUntil([&] { return listed(*windows, "editor"); }));
    ASSERT_TRUE(TestWindows::waitUntil([&] { return listed(*windows, "Zählwerk"); }));
    // The front-most of the two editors is the one mapped last.
    EXPECT_EQ(RunningApplications::titles(windows->topLevelWindows()),
              (std::vector<std::string>{"editor", "Zählwerk"}));
}

TEST_P(X11WindowListTest, ActivatesByWholeTitleThenByPrefixIgnoringCase) {
    const Window alpha = TestWindows::create(display, "Alpha Window", true);
    const Window beta = TestWindows::create(display, "Beta Window", true);
    ASSERT_TRUE(TestWindows::waitUntil([&] { return listed(*windows, "Alpha Window"); }));
    ASSERT_TRUE(TestWindows::waitUntil([&] { return listed(*windows, "Beta Window"); }));
    // With a window manager the active window comes from _NET_ACTIVE_WINDOW. Without one nobody
    // sets that property, so the input focus is queried directly.
    const auto focused = [&]() {
        if (GetParam()) {
            return TestWindows::activeWindow(display);
        }
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus;
    };

    EXPECT_TRUE(TargetWindowActivator::activateTargetWindow(*windows, "Alpha Window"));
    EXPECT_TRUE(TestWindows::waitUntil([&] { return focused() == alpha; }));
    // "BETA w" does not equal any title; it reaches "Beta Window" only as a prefix when case is
    // ignored.
    EXPECT_TRUE(TargetWindowActivator::activateTargetWindow(*windows, "BETA w"));
    EXPECT_TRUE(TestWindows::waitUntil([&] { return focused() == beta; }));
    // No title starts with "Gamma", so activation fails and the focus must stay on beta.
    EXPECT_FALSE(TargetWindowActivator::activateTargetWindow(*windows, "Gamma"));
    EXPECT_EQ(focused(), beta);
}

// What a capture records as the window the user came from.
TEST_P(X11WindowListTest, ActiveWindowIsTheOneLastActivated) {
    const Window alpha = TestWindows::create(display, "Alpha Window", true);
    const Window beta = TestWindows::create(display, "Beta Window", true);
    ASSERT_TRUE(TestWindows::waitUntil([&] { return listed(*windows, "Beta Window"); }));
    ASSERT_TRUE(windows->activate(alpha));
    EXPECT_TRUE(TestWindows::waitUntil([&] { return windows->activeWindow() == alpha; }));
    ASSERT_TRUE(windows->activate(beta));
    EXPECT_TRUE(TestWindows::waitUntil([&] { return windows->activeWindow() == beta; }));
    XDestroyWindow(display, beta);
    // XSync makes the destruction reach the server before the active window is polled.
    XSync(display, False);
    EXPECT_TRUE(TestWindows::waitUntil([&] { return windows->activeWindow() != beta; }))
        << "a window that has gone is active no more";
}

TEST_P(X11WindowListTest, VanishedWindowIsNoError) {
    const Window gone = TestWindows::create(display, "Short-lived", true);
    ASSERT_TRUE(TestWindows::waitUntil([&] { return listed(*windows, "Short-lived"); }));
    XDestroyWindow(display, gone);
    XSync(display, False);
    // activate must report failure for the destroyed window, and likewise for the identifier on
    // the next line.
    EXPECT_FALSE(windows->activate(gone));
    EXPECT_FALSE(windows->activate(0x7FFFFF));
    // Removal from the list may lag, so the test polls until the title has gone.
    EXPECT_TRUE(TestWindows::waitUntil([&] { return !listed(*windows, "Short-lived"); }));
}

INSTANTIATE_TEST_SUITE_P(Desktop, X11WindowListTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Names the instances WithWindowManager and WithoutWindowManager
                             // instead of numbering them by parameter.
                             return param.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

}  // namespace
}  // namespace vorlinde
