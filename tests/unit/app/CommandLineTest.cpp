#include "app/logic/CommandLine.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "app/SingleInstance.h"

namespace vorlinde {
namespace {

struct ParseCase {
    QStringList arguments;
    AppCommand command;
    bool valid;
};

TEST(CommandLineTest, ParsesEachCommandAndRefusesTheRest) {
    const ParseCase cases[] = {
        {{}, AppCommand::Start, true},
        {{"--capture"}, AppCommand::Capture, true},
        {{"--scan"}, AppCommand::Scan, true},
        {{"--quit"}, AppCommand::Quit, true},
        {{"--help"}, AppCommand::Help, true},
        {{"-h"}, AppCommand::Help, true},
        {{"--version"}, AppCommand::Version, true},
        {{"-v"}, AppCommand::Version, true},
        // Repeating a command is harmless; two different ones are not.
        {{"--capture", "--capture"}, AppCommand::Capture, true},
        {{"--scan", "--capture"}, AppCommand::Capture, false},
        {{"--capture", "--quit"}, AppCommand::Quit, false},
        // Help wins over anything beside it, so that a confused user still gets it.
        {{"--bogus", "--help"}, AppCommand::Start, false},
        {{"--capture", "--help"}, AppCommand::Help, true},
        {{"--bogus"}, AppCommand::Start, false},
        {{"capture"}, AppCommand::Start, false},
        {{"-capture"}, AppCommand::Start, false},
        {{""}, AppCommand::Start, false},
        {{"--help=x"}, AppCommand::Start, false},
    };
    for (const ParseCase& testCase : cases) {
        const CommandLine line = CommandLine::parse(testCase.arguments);
        const std::string shown = testCase.arguments.join(' ').toStdString();
        EXPECT_EQ(line.isValid(), testCase.valid) << shown;
        EXPECT_EQ(line.error().isEmpty(), testCase.valid) << shown;
        if (testCase.valid) {
            EXPECT_EQ(line.command(), testCase.command) << shown;
        }
    }
}

TEST(CommandLineTest, ErrorNamesTheArgument) {
    EXPECT_TRUE(CommandLine::parse({"--captrue"}).error().contains("--captrue"));
}

TEST(CommandLineTest, HelpListsEveryCommand) {
    const QString help = CommandLine::helpText("vorlinde");
    EXPECT_TRUE(help.startsWith("Usage: vorlinde")) << help.toStdString();
    for (const char* option : {"--capture", "--scan", "--quit", "-h, --help", "-v, --version"}) {
        EXPECT_TRUE(help.contains(option)) << option;
    }
}

TEST(CommandLineTest, RequestsGoThereAndBack) {
    for (const AppCommand command :
         {AppCommand::Start, AppCommand::Capture, AppCommand::Scan, AppCommand::Quit}) {
        const QByteArray request = CommandLine::request(command);
        ASSERT_TRUE(request.endsWith('\n'));
        EXPECT_EQ(CommandLine::fromRequest(request), command) << request.toStdString();
    }
    // A plain start still asks with the word every earlier instance understands.
    EXPECT_EQ(CommandLine::request(AppCommand::Start), QByteArray("show\n"));
    // Help and version are answered by the starting process, never sent.
    EXPECT_TRUE(CommandLine::request(AppCommand::Help).isEmpty());
    EXPECT_TRUE(CommandLine::request(AppCommand::Version).isEmpty());
    for (const char* stranger : {"", "\n", "help\n", "capturex\n", "quit now\n"}) {
        EXPECT_FALSE(CommandLine::fromRequest(stranger).has_value()) << stranger;
    }
}

class SingleInstanceTest : public testing::Test {
  protected:
    QTemporaryDir folder;
    QString serverName = folder.filePath("vorlinde-test.socket");
};

TEST_F(SingleInstanceTest, LaterStartHandsItsCommandOver) {
    SingleInstance running(serverName);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::commandReceived);

    SingleInstance later(serverName);
    ASSERT_TRUE(later.handOver(AppCommand::Capture));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.front().front().value<AppCommand>(), AppCommand::Capture);
}

TEST_F(SingleInstanceTest, NobodyRunningTakesNothing) {
    SingleInstance alone(serverName);
    EXPECT_FALSE(alone.handOver(AppCommand::Quit));
}

// A stranger writing to the socket, several requests at once and a request split over two
// writes: only whole lines that are requests count.
TEST_F(SingleInstanceTest, ReadsWholeRequestLinesOnly) {
    SingleInstance running(serverName);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::commandReceived);

    QLocalSocket socket;
    socket.connectToServer(serverName);
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("rm -rf\ncapture\nqu");
    socket.flush();
    ASSERT_TRUE(received.wait(5000));
    socket.write("it\n");
    socket.flush();
    ASSERT_TRUE(received.size() == 2 || received.wait(5000));
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].front().value<AppCommand>(), AppCommand::Capture);
    EXPECT_EQ(received[1].front().value<AppCommand>(), AppCommand::Quit);
}

// A command runs event loops of its own (a capture waits for the desktop), in which the
// caller may hang up and its socket be deleted: the requests sent are all carried out and
// the running instance does not touch the deleted socket (AddressSanitizer saw it do so).
TEST_F(SingleInstanceTest, CallerHangingUpWhileACommandRunsLosesNothing) {
    SingleInstance running(serverName);
    ASSERT_TRUE(running.listen());
    std::vector<AppCommand> received;
    QObject::connect(&running, &SingleInstance::commandReceived, [&received](AppCommand command) {
        received.push_back(command);
        QTest::qWait(200);
    });
    {
        QLocalSocket caller;
        caller.connectToServer(serverName);
        ASSERT_TRUE(caller.waitForConnected(5000));
        caller.write("capture\nscan\n");
        ASSERT_TRUE(caller.waitForBytesWritten(5000));
        caller.disconnectFromServer();
    }
    EXPECT_TRUE(QTest::qWaitFor([&received] { return received.size() >= 2; }, 5000));
    EXPECT_EQ(received, (std::vector<AppCommand>{AppCommand::Capture, AppCommand::Scan}));
}

// Two sessions of one user, on different displays, each get their own instance: one
// socket for both would hand a capture to the instance on the other screen.
TEST(SingleInstanceName, OneSocketPerDisplay) {
    const QString folder = QStringLiteral("/run/user/1000");
    struct Case {
        QString waylandDisplay, display, name;
    };
    const Case cases[] = {
        {{}, QStringLiteral(":0"), QStringLiteral("vorlinde-_0.socket")},
        {{}, QStringLiteral(":1"), QStringLiteral("vorlinde-_1.socket")},
        // XWayland's DISPLAY does not decide: a Wayland session is named by its own display.
        {QStringLiteral("wayland-0"), QStringLiteral(":0"),
         QStringLiteral("vorlinde-wayland-0.socket")},
        {QStringLiteral("wayland-1"), QStringLiteral(":0"),
         QStringLiteral("vorlinde-wayland-1.socket")},
        {QStringLiteral("wayland-1"), {}, QStringLiteral("vorlinde-wayland-1.socket")},
        // An absolute socket path stays one file name inside the folder.
        {QStringLiteral("/tmp/sway/wayland-1"),
         {},
         QStringLiteral("vorlinde-_tmp_sway_wayland-1.socket")},
        {{}, {}, QStringLiteral("vorlinde-no-display.socket")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleInstance::serverNameFor(c.waylandDisplay, c.display, folder),
                  folder + QLatin1Char('/') + c.name)
            << c.waylandDisplay.toStdString() << " " << c.display.toStdString();
    }
}

// Two Wayland sessions run an instance each; a start in one reaches only its own.
TEST(SingleInstanceName, SessionsOnTwoDisplaysDoNotShareASocket) {
    QTemporaryDir folder;
    SingleInstance first(
        SingleInstance::serverNameFor(QStringLiteral("wayland-0"), {}, folder.path()));
    SingleInstance second(
        SingleInstance::serverNameFor(QStringLiteral("wayland-1"), {}, folder.path()));
    ASSERT_TRUE(first.listen());
    ASSERT_TRUE(second.listen());
    QSignalSpy firstReceived(&first, &SingleInstance::commandReceived);
    QSignalSpy secondReceived(&second, &SingleInstance::commandReceived);

    SingleInstance later(SingleInstance::serverNameFor(QStringLiteral("wayland-1"),
                                                       QStringLiteral(":0"), folder.path()));
    ASSERT_TRUE(later.handOver(AppCommand::Scan));
    ASSERT_TRUE(secondReceived.wait(5000));
    EXPECT_EQ(secondReceived.front().front().value<AppCommand>(), AppCommand::Scan);
    EXPECT_TRUE(firstReceived.isEmpty());
}

}  // namespace
}  // namespace vorlinde
