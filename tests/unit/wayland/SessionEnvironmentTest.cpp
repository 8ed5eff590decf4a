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
};

class SessionEnvironmentTest : public testing::TestWithParam<SessionCase> {};

TEST_P(SessionEnvironmentTest, KindAndDisplayName) {
    const SessionCase& c = GetParam();
    const SessionEnvironment session(c.waylandDisplay, c.sessionType, c.display);
    EXPECT_EQ(session.kind(), c.kind);
    EXPECT_EQ(session.displayName(), c.displayName);
}

using Kind = SessionEnvironment::Kind;
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionEnvironmentTest,
    testing::Values(
        // Plain X11 desktops, with and without a session type.
        SessionCase{"", "x11", ":0", Kind::X11, ":0"}, SessionCase{"", "", ":1", Kind::X11, ":1"},
        // XWayland's DISPLAY does not make a Wayland session an X11 one.
        SessionCase{"wayland-0", "wayland", ":0", Kind::Wayland, "wayland-0"},
        SessionCase{"wayland-1", "", ":0", Kind::Wayland, "wayland-1"},
        // WAYLAND_DISPLAY wins over a session type that says otherwise (a nested compositor).
        SessionCase{"wayland-2", "x11", ":0", Kind::Wayland, "wayland-2"},
        // A Wayland session whose programs rely on the default socket name.
        SessionCase{"", "wayland", "", Kind::Wayland, "wayland-0"},
        SessionCase{"", "Wayland", ":0", Kind::Wayland, "wayland-0"},
        // A tty or ssh login: no display at all.
        SessionCase{"", "tty", "", Kind::X11, ""}));

}  // namespace
}  // namespace vorlinde
