// An X11 program on XWayland, with the focus, receives a text typed through XTest, the
// characters its keymap lacks included.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "WaylandDesktop.h"
#include "platform/x11/XWaylandTyper.h"

namespace vorlinde {
namespace {

constexpr int WAIT_MS = 15000;
constexpr int FOCUS_SETTLE_MS = 300;
const QString TEXT = QStringLiteral("A1 z9 äöü€\nsecond line\n");

QString contentOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// The X display sway gives its programs: XWayland's.
QString xwaylandDisplay() {
    const QString file = WaylandDesktop::workFolder() + QStringLiteral("/xwayland-display");
    QFile::remove(file);
    WaylandDesktop::run(
        QStringLiteral("swaymsg"),
        {QStringLiteral("exec"), QStringLiteral("echo \"$DISPLAY\" > '%1'").arg(file)});
    QString display;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            display = contentOf(file).trimmed();
            return QFile::exists(file);
        },
        WAIT_MS));
    return display;
}

TEST(WaylandXWaylandTyping, FocusedX11TerminalReceivesTheText) {
    const QString display = xwaylandDisplay();
    if (display.isEmpty()) {
        GTEST_SKIP() << "sway runs no XWayland here";
    }
    auto typer = XWaylandTyper::open(display.toLocal8Bit().constData());
    ASSERT_NE(typer, nullptr);
    // No X11 window in front: nothing is typed, and the next way (the clipboard) takes over.
    EXPECT_EQ(typer->type(QStringLiteral("nowhere")), TextTyper::Result::NotAvailable);
    EXPECT_TRUE(typer->errorText().contains(QStringLiteral("focus")));

    const QString file = WaylandDesktop::workFolder() + QStringLiteral("/xterm-typed.txt");
    QFile::remove(file);
    QProcess terminal;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    terminal.setProcessEnvironment(environment);
    terminal.setProcessChannelMode(QProcess::ForwardedChannels);
    terminal.start(QStringLiteral("xterm"),
                   {QStringLiteral("-class"), QStringLiteral("VorlindeXterm"), QStringLiteral("-e"),
                    QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("stty -icanon && exec cat > '%1'").arg(file)});
    ASSERT_TRUE(terminal.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, WAIT_MS));
    ASSERT_EQ(WaylandDesktop::run(QStringLiteral("swaymsg"),
                                  {QStringLiteral("[class=\"VorlindeXterm\"] focus")}),
              0);
    // As the application does before it types (it hides its windows and waits): XWayland
    // takes the seat's keymap when its window gets the focus, and a key borrowed before
    // that arrives would lose its character.
    QTest::qWait(FOCUS_SETTLE_MS);

    ASSERT_EQ(typer->type(TEXT), TextTyper::Result::Typed) << typer->errorText().toStdString();

    QString typed;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            typed = contentOf(file);
            return typed.size() >= TEXT.size();
        },
        WAIT_MS));
    terminal.terminate();
    terminal.waitForFinished();
    EXPECT_EQ(typed.toStdString(), TEXT.toStdString());
}

}  // namespace
}  // namespace vorlinde
