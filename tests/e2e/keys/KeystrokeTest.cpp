/*
 * Checks end to end that texts typed through the send-keys interpreter reach a separate target
 * program unchanged, once with the US and once with the German layout. Each test gets its own X
 * server with a window manager, a temporary folder, and a running target that the activator brings
 * to the front before any typing. typeText builds a new key sink, layout and interpreter on the
 * test's display for every call and returns the interpreter's messages. expectReceived compares
 * against the file that the target rewrites on every change of its text.
 */
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestWindows.h"
#include "XSession.h"
#include "app/logic/SendKeysInterpreter.h"
#include "app/logic/TargetWindowActivator.h"
#include "platform/x11/X11KeyEventSink.h"
#include "platform/x11/X11KeyboardLayout.h"
#include "platform/x11/X11WindowList.h"

namespace vorlinde {
namespace {

// The target is started with this title and the activator searches for it, so both must be the
// same string.
const std::string TARGET_TITLE = "Vorlinde keys target";

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings and UTF-8 bytes exactly as the target wrote them, so the
    // comparison is byte for byte.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A target program on a private X server with a window manager and the layout under
// test; texts are typed into it the way the results dialog does.
class KeystrokeTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        session = std::make_unique<XSession>(XSession::Options{1280, 800, true, false});
        ASSERT_TRUE(session->ready()) << session->error();
        ASSERT_TRUE(session->setKeyboardLayout(GetParam()));
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the name of the
        // created folder; a null return stops the test before folder is used.
        char pattern[] = "/tmp/vorlinde-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        output = folder / "received.txt";
        // The target takes its window title and its output path as arguments, and it writes an
        // empty file as soon as it starts.
        session->start({VORLINDE_KEYS_TARGET, TARGET_TITLE, output.string()});
        display = XOpenDisplay(session->displayName().c_str());
        ASSERT_NE(display, nullptr);
        X11WindowList windows(display);
        // Activation is retried until the window manager has mapped the target and the window list
        // can see it, within the default ten seconds.
        ASSERT_TRUE(TestWindows::waitUntil(
            [&] { return TargetWindowActivator::activateTargetWindow(windows, TARGET_TITLE); }));
    }
    void TearDown() override {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        session.reset();
        // The error_code overload keeps a failed removal from throwing inside TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::vector<std::string> typeText(const std::string& text) {
        std::vector<std::string> messages;
        X11KeyEventSink sink(display);
        EXPECT_TRUE(sink.available());
        // Typing waits until no key is reported as held, with a limit of two seconds, so leftover
        // key state cannot change the typed text.
        EXPECT_TRUE(sink.waitForReleasedKeys(std::chrono::seconds(2)));
        X11KeyboardLayout layout(display);
        // Any message the interpreter reports is collected; the tests treat an empty list as
        // success.
        SendKeysInterpreter interpreter(layout, sink, [&messages](std::string_view message) {
            messages.emplace_back(message);
        });
        interpreter.typeText(text, false);
        return messages;
    }

    // Waits for the target to hold `expected`, then a little longer to see that nothing
    // else follows.
    void expectReceived(const std::string& expected) {
        // The result of the wait is ignored. The check that decides comes 300 ms later, so
        // characters that arrive too late also fail the test.
        TestWindows::waitUntil([&] { return readFile(output) == expected; });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(readFile(output), expected);
    }

    std::unique_ptr<XSession> session;
    Display* display = nullptr;
    std::filesystem::path folder;
    std::filesystem::path output;
};

TEST_P(KeystrokeTest, TargetReceivesExactlyTheText) {
    struct Typing {
        std::string text;
        std::string received;
    };
    // Each entry is the text to type and what it adds to the file. "\r\n" is typed as one line
    // break, which the text field stores as "\n".
    const std::vector<Typing> typings{
        {"12+34~{x}(y)Z^%", "12+34~{x}(y)Z^%"},
        {"[]|\\@<>!\"#$&'*,-./:;=?_`", "[]|\\@<>!\"#$&'*,-./:;=?_`"},
        {"~~~d065 Zürich ß € é", "~~~d065 Zürich ß € é"},
        {"\r\n123\r\n456\r\n", "\n123\n456\n"},
    };
    // The target's field keeps everything typed before, so the expected content grows: after the
    // second entry it is the first received text followed by the second.
    std::string received;
    for (const Typing& typing : typings) {
        EXPECT_TRUE(typeText(typing.text).empty());
        received += typing.received;
        expectReceived(received);
    }
}

// The layouts have no key for the group separator between GS1 fields: it is typed as
// Ctrl+] (on the German layout "]" is AltGr+9), which the window reads as character 29.
TEST_P(KeystrokeTest, GroupSeparatorArrivesAsItself) {
    // The literal is split because "\x1d10AB" would be read as a single hex escape that swallows
    // the digits after it.
    const std::string gs1 =
        "0109501101530003\x1d"
        "10AB\x1d"
        "21x";
    EXPECT_TRUE(typeText(gs1).empty());
    expectReceived(gs1);
}

TEST_P(KeystrokeTest, CapsLockDoesNotChangeTheText) {
    const unsigned int lock = LockMask;
    // LockMask is the core CapsLock modifier. Passing it as both mask and value locks it, and the
    // call below with value 0 unlocks it again before the check, so the next test does not start
    // with CapsLock on.
    XkbLockModifiers(display, XkbUseCoreKbd, lock, lock);
    // XSync makes the server apply the lock before typing begins.
    XSync(display, False);
    typeText("aB1+z");
    XkbLockModifiers(display, XkbUseCoreKbd, lock, 0);
    XSync(display, False);
    expectReceived("aB1+z");
}

TEST_P(KeystrokeTest, SpareKeycodesAreGivenBack) {
    // Precondition: no key carries Greek alpha in this layout, so typing it requires a keycode the
    // interpreter assigns for the moment. Afterwards neither letter may be mapped.
    ASSERT_EQ(XKeysymToKeycode(display, XK_Greek_alpha), 0);
    typeText("\xCE\xB1\xCE\xB2");  // Greek alpha and beta, on neither layout
    expectReceived("\xCE\xB1\xCE\xB2");
    XSync(display, False);
    EXPECT_EQ(XKeysymToKeycode(display, XK_Greek_alpha), 0);
    EXPECT_EQ(XKeysymToKeycode(display, XK_Greek_beta), 0);
}

// Every TEST_P runs once per layout name, and SetUp passes that name to setKeyboardLayout.
INSTANTIATE_TEST_SUITE_P(Layouts, KeystrokeTest, ::testing::Values("us", "de"));

}  // namespace
}  // namespace vorlinde
