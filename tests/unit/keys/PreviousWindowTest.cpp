/*
 * Tests PreviousWindow, which records the window active when a capture starts and later looks that
 * window up in a fresh window list. Each test shares a fake list of three windows and passes id 9
 * as the workspace's own window, so that recording while it is active leaves the earlier record in
 * place.
 */
#include "app/logic/PreviousWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/fake/FakeWindowList.h"

namespace vorlinde {
namespace {

class PreviousWindowTest : public ::testing::Test {
  protected:
    // Each entry is an id, a title and a visible flag; no window is active until a test sets
    // active.
    FakeWindowList windows{{{1, "Editor", true}, {2, "Terminal", true}, {9, "Vorlinde", true}}};
    PreviousWindow previous;
    const std::vector<std::uint64_t> own{9};
};

TEST_F(PreviousWindowTest, RecordsTheActiveWindowAndFindsItAsItIsNow) {
    EXPECT_EQ(previous.findIn(windows.topLevelWindows()), std::nullopt) << "nothing recorded";
    windows.active = 2;
    previous.record(windows, own);
    EXPECT_EQ(previous.id(), 2u);
    // findIn matches by id, so after the rename it returns the window under its new title.
    windows.windows[1].title = "Terminal - make";
    EXPECT_EQ(previous.findIn(windows.topLevelWindows()),
              (TopLevelWindow{2, "Terminal - make", true}));
}

// Capturing again from the workspace, or with nothing active, keeps the user's window.
TEST_F(PreviousWindowTest, OwnWindowsAndNoActiveWindowKeepTheEarlierRecord) {
    windows.active = 1;
    previous.record(windows, own);
    windows.active = 9;
    previous.record(windows, own);
    EXPECT_EQ(previous.id(), 1u);
    windows.active.reset();
    previous.record(windows, own);
    EXPECT_EQ(previous.id(), 1u);
    windows.active = 2;
    previous.record(windows, own);
    EXPECT_EQ(previous.id(), 2u);
}

TEST_F(PreviousWindowTest, WindowThatHasGoneIsNotFound) {
    windows.active = 1;
    previous.record(windows, own);
    // Erasing the first entry removes window 1, the one recorded.
    windows.windows.erase(windows.windows.begin());
    EXPECT_EQ(previous.findIn(windows.topLevelWindows()), std::nullopt);
}

}  // namespace
}  // namespace vorlinde
