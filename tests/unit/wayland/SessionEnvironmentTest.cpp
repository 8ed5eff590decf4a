#include "platform/wayland/SessionEnvironment.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

struct SessionCase {
    const char* waylandDisplay;
    const char* sessionType;
    const char* display;
    SessionEnvironment::Kind kind;
    const char* displayName;
    // What the Wayland family lists and types into besides Wayland windows.
    const char* xwaylandDisplay;
};

class SessionEnvironmentTest : public testing::TestWithParam<SessionCase> {};

TEST_P(SessionEnvironmentTest, KindDisplayNameAndXWaylandDisplay) {
    const SessionCase& c = GetParam();
    const SessionEnvironment session(c.waylandDisplay, c.sessionType, c.display);
    EXPECT_EQ(session.kind(), c.kind);
    EXPECT_EQ(session.displayName(), c.displayName);
    EXPECT_EQ(session.xwaylandDisplay(), c.xwaylandDisplay);
}

using Kind = SessionEnvironment::Kind;
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionEnvironmentTest,
    testing::Values(
        // Plain X11 desktops, with and without a session type: no XWayland there.
        SessionCase{"", "x11", ":0", Kind::X11, ":0", ""},
        SessionCase{"", "", ":1", Kind::X11, ":1", ""},
        // XWayland's DISPLAY does not make a Wayland session an X11 one; its windows are
        // still listed.
        SessionCase{"wayland-0", "wayland", ":0", Kind::Wayland, "wayland-0", ":0"},
        SessionCase{"wayland-1", "", ":0", Kind::Wayland, "wayland-1", ":0"},
        SessionCase{"wayland-1", "", ":2", Kind::Wayland, "wayland-1", ":2"},
        // Wayland without XWayland: nothing of X11 at all.
        SessionCase{"wayland-0", "", "", Kind::Wayland, "wayland-0", ""},
        // WAYLAND_DISPLAY wins over a session type that says otherwise (a nested compositor).
        SessionCase{"wayland-2", "x11", ":0", Kind::Wayland, "wayland-2", ":0"},
        // A Wayland session whose programs rely on the default socket name.
        SessionCase{"", "wayland", "", Kind::Wayland, "wayland-0", ""},
        SessionCase{"", "Wayland", ":0", Kind::Wayland, "wayland-0", ":0"},
        // A tty or ssh login: no display at all.
        SessionCase{"", "tty", "", Kind::X11, "", ""}));

}  // namespace
}  // namespace vorlinde
