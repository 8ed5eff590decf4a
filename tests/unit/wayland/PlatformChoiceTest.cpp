#include "platform/factory/PlatformChoice.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

struct ChoiceCase {
    const char* waylandDisplay;
    const char* sessionType;
    const char* display;
    PlatformChoice::Family family;
    const char* xwaylandDisplay;
};

class PlatformChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The family follows the session, not DISPLAY: a Wayland session with XWayland running
// must never get the X11 grab (a black picture) or the root-window hotkey.
TEST_P(PlatformChoiceTest, FamilyAndXWaylandDisplay) {
    const ChoiceCase& c = GetParam();
    const PlatformChoice choice(SessionEnvironment(c.waylandDisplay, c.sessionType, c.display));
    EXPECT_EQ(choice.family(), c.family);
    EXPECT_EQ(choice.xwaylandDisplay(), c.xwaylandDisplay);
}

using Family = PlatformChoice::Family;
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(
        // X11 desktops keep the X11 family, with or without a session type.
        ChoiceCase{"", "x11", ":0", Family::X11, ""}, ChoiceCase{"", "", ":1", Family::X11, ""},
        // Wayland with XWayland: its windows are listed, nothing else of X11 is used.
        ChoiceCase{"wayland-0", "wayland", ":0", Family::Wayland, ":0"},
        ChoiceCase{"wayland-1", "", ":2", Family::Wayland, ":2"},
        // Wayland without XWayland: no window list at all.
        ChoiceCase{"wayland-0", "", "", Family::Wayland, ""},
        // Only the session type says Wayland (WAYLAND_DISPLAY left to the default).
        ChoiceCase{"", "wayland", ":0", Family::Wayland, ":0"},
        // A nested compositor inside an X11 session serves its own clients as Wayland.
        ChoiceCase{"wayland-2", "x11", ":0", Family::Wayland, ":0"},
        // No display at all (a tty): the X11 family, which then runs without its services.
        ChoiceCase{"", "tty", "", Family::X11, ""}));

}  // namespace
}  // namespace vorlinde
