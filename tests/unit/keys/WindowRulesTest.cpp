/*
 * Tests two helpers for lists of top-level windows: RunningApplications, which builds the sorted,
 * deduplicated list of titles offered as targets and maps a window back to its row, and
 * TargetWindowActivator, which activates the window matching a target title. The activator tests
 * use a fake window list that records the ids it was asked to activate, so the order of its
 * entries decides which match comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/logic/RunningApplications.h"
#include "app/logic/TargetWindowActivator.h"
#include "platform/fake/FakeWindowList.h"

namespace vorlinde {
namespace {

TEST(RunningApplicationsTest, VisibleTitledWindowsOnceEachSortedWithoutRegardToCase) {
    const std::vector<TopLevelWindow> windows{
        {1, "Editor", true}, {2, "editor", true},     {3, "Hidden notes", false},
        {4, "", true},       {5, "calculator", true}, {6, "Browser", true},
        {7, "EDITOR", true}, {8, "Ärger", true},      {9, "ärger", true},
    };
    // Hidden windows and empty titles are dropped, titles equal but for case are kept once under
    // the earliest one (Editor, not editor or EDITOR), and sorting ignores case; the two non-ASCII
    // titles that differ only in case merge as well.
    EXPECT_EQ(RunningApplications::titles(windows),
              (std::vector<std::string>{"Browser", "calculator", "Editor", "Ärger"}));
}

TEST(RunningApplicationsTest, HiddenWindowDoesNotHideAVisibleOneOfTheSameTitle) {
    const std::vector<TopLevelWindow> windows{{1, "Mail", false}, {2, "mail", true}};
    // Hidden windows are dropped before duplicates are merged, so the visible "mail" keeps its own
    // title.
    EXPECT_EQ(RunningApplications::titles(windows), std::vector<std::string>{"mail"});
}

// The workspace listed itself ("GMainScren") as a target.
TEST(RunningApplicationsTest, OwnWindowsAreLeftOut) {
    const std::vector<TopLevelWindow> windows{
        {1, "Vorlinde", true}, {2, "Editor", true}, {3, "Setup", true}, {4, "Terminal", true}};
    // The second argument lists window ids to leave out, here 1 and 3.
    EXPECT_EQ(RunningApplications::titles(windows, {1, 3}),
              (std::vector<std::string>{"Editor", "Terminal"}));
}

TEST(RunningApplicationsTest, LongTitlesAreCut) {
    const std::string longTitle(300, 'x');
    const auto titles = RunningApplications::titles({{1, longTitle, true}});
    ASSERT_EQ(titles.size(), 1u);
    // A title longer than TITLE_LENGTH is cut to that many characters.
    EXPECT_EQ(titles[0], std::string(RunningApplications::TITLE_LENGTH, 'x'));
}

TEST(RunningApplicationsTest, RowOfAWindowIsTheEntryThatStandsForIt) {
    const std::vector<TopLevelWindow> windows{{1, "Editor", true},
                                              {2, "editor", true},
                                              {3, "Hidden notes", false},
                                              {4, std::string(300, 'x'), true},
                                              {5, "calculator", true}};
    const std::vector<std::string> titles = RunningApplications::titles(windows);
    ASSERT_EQ(titles.size(), 3u);  // calculator, Editor, xxx...
    // rowOf compares the window's title the way titles() lists it, ignoring case and cut to
    // length, so windows 1 and 2 both give row 1.
    EXPECT_EQ(RunningApplications::rowOf(titles, windows[0]), 1u);
    // The second editor is listed under the first one's title.
    EXPECT_EQ(RunningApplications::rowOf(titles, windows[1]), 1u);
    EXPECT_EQ(RunningApplications::rowOf(titles, windows[2]), std::nullopt);
    // The 300-character title still finds its cut entry at row 2.
    EXPECT_EQ(RunningApplications::rowOf(titles, windows[3]), 2u);
    EXPECT_EQ(RunningApplications::rowOf(titles, windows[4]), 0u);
    // "Edit" is only a prefix of a listed title, so it stands for no row.
    EXPECT_EQ(RunningApplications::rowOf(titles, {6, "Edit", true}), std::nullopt);
    // An empty title stands for nothing, even against an empty entry.
    EXPECT_FALSE(RunningApplications::standsFor("", {7, "", true}));
}

class ActivateTargetWindowTest : public ::testing::Test {
  protected:
    // The order of these entries decides which prefix match is found first.
    FakeWindowList windows{{
        {10, "Untitled - Notes", true},
        {11, "Terminal", true},
        {12, "terminal - build", true},
        {13, "Text Editor", true},
    }};
};

TEST_F(ActivateTargetWindowTest, WholeTitleWinsOverAnEarlierPrefix) {
    windows.windows.insert(windows.windows.begin(), {9, "Text Editor 2", true});
    // The window whose whole title matches, id 13, wins over the prefix match inserted before it.
    EXPECT_TRUE(TargetWindowActivator::activateTargetWindow(windows, "Text Editor"));
    EXPECT_EQ(windows.activated, std::vector<std::uint64_t>{13});
}

TEST_F(ActivateTargetWindowTest, PrefixIgnoringAsciiCaseTakesTheFirstMatch) {
    EXPECT_TRUE(TargetWindowActivator::activateTargetWindow(windows, "TERMINAL -"));
    EXPECT_TRUE(TargetWindowActivator::activateTargetWindow(windows, "untitled"));
    // Prefixes match ignoring ASCII case: "TERMINAL -" finds 12, "untitled" finds 10 and "TERM"
    // the first fitting title, 11.
    EXPECT_TRUE(TargetWindowActivator::activateTargetWindow(windows, "TERM"));
    EXPECT_EQ(windows.activated, (std::vector<std::uint64_t>{12, 10, 11}));
}

TEST_F(ActivateTargetWindowTest, NoMatchActivatesNothing) {
    // "Terminal 2" is longer than any title it could prefix, so nothing is activated and false is
    // returned.
    EXPECT_FALSE(TargetWindowActivator::activateTargetWindow(windows, "Terminal 2"));
    EXPECT_FALSE(TargetWindowActivator::activateTargetWindow(windows, "Calculator"));
    EXPECT_TRUE(windows.activated.empty());
}

}  // namespace
}  // namespace vorlinde
