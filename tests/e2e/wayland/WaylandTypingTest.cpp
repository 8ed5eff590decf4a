/*
 * Drives each Wayland typing path against the live session and checks what comes out of it.
 * RemoteDesktopTyper is checked against the keysyms the scripted portal logs. WtypeTyper is
 * checked against a foot terminal that writes everything typed into a file. ClipboardHandOver is
 * checked against what wl-paste reads back. All of them type the same TEXT, so the results can be
 * compared directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>

#include "TestBackend.h"
#include "WaylandDesktop.h"
#include "platform/wayland/ClipboardHandOver.h"
#include "platform/wayland/KeysymText.h"
#include "platform/wayland/RemoteDesktopTyper.h"
#include "platform/wayland/WtypeTyper.h"

namespace vorlinde {
namespace {

constexpr int WAIT_MS = 10000;
// ASCII, Latin-1 letters, a character outside Latin-1 and two line breaks, the last one at the
// very end.
const QString TEXT = QStringLiteral("A1 z9 äöü€\nsecond line\n");

// Turns each keysym into a pair of events, state 1 and then state 0, in the order the test expects
// the portal to see them.
QList<TestBackend::KeysymEvent> pressAndRelease(const std::vector<std::uint32_t>& keysyms) {
    QList<TestBackend::KeysymEvent> events;
    for (const std::uint32_t keysym : keysyms) {
        events.append({static_cast<int>(keysym), 1u});
        events.append({static_cast<int>(keysym), 0u});
    }
    return events;
}

// The RemoteDesktop portal receives one press and one release per character, in order.
TEST(WaylandRemoteDesktopTyping, KeysymPressesMatchTheText) {
    RemoteDesktopTyper typer;
    // The backend's log is shared by the whole session, so only events after this count are
    // compared.
    const int before = static_cast<int>(TestBackend::keysymEvents().size());

    ASSERT_EQ(typer.type(TEXT), TextTyper::Result::Typed) << typer.errorText().toStdString();
    ASSERT_EQ(typer.type(QStringLiteral("x")), TextTyper::Result::Typed);

    const QList<TestBackend::KeysymEvent> events = TestBackend::keysymEvents().mid(before);
    // The expected list follows TEXT character by character, with both line breaks as
    // KeysymText::RETURN, and ends with the 'x' from the second call.
    EXPECT_EQ(
        events,
        pressAndRelease(
            {'A', '1', ' ', 'z', '9', ' ', 0xe4, 0xf6, 0xfc, 0x010020ac, KeysymText::RETURN, 's',
             'e', 'c', 'o', 'n', 'd', ' ', 'l',  'i',  'n',  'e',        KeysymText::RETURN, 'x'}));
}

// A refused permission and a text no key can type send nothing.
TEST(WaylandRemoteDesktopTyping, RefusalAndControlCharactersSendNothing) {
    const auto before = TestBackend::keysymEvents().size();
    {
        RemoteDesktopTyper typer;
        // The escape character has no key, so the text is rejected.
        EXPECT_EQ(typer.type(QStringLiteral("a\x1b")), TextTyper::Result::NotAvailable);
        EXPECT_FALSE(typer.errorText().isEmpty());
    }
    TestBackend::setRemoteDesktopRefused(true);
    RemoteDesktopTyper refused;
    EXPECT_EQ(refused.type(QStringLiteral("abc")), TextTyper::Result::NotAvailable);
    // The refusal is switched off again at once, so the tests that follow see a normal backend.
    TestBackend::setRemoteDesktopRefused(false);
    EXPECT_TRUE(refused.errorText().contains(QStringLiteral("refused")))
        << refused.errorText().toStdString();
    // The count must not change, so not even the 'a' ahead of the escape may be sent.
    EXPECT_EQ(TestBackend::keysymEvents().size(), before);
}

// A Wayland terminal running `cat > file` receives exactly the text, first key included.
TEST(WaylandWtypeTyping, TerminalReceivesTheWholeText) {
    const QString file = WaylandDesktop::workFolder() + QStringLiteral("/typed.txt");
    QFile::remove(file);
    QProcess terminal;
    terminal.setProcessChannelMode(QProcess::ForwardedChannels);
    terminal.start(
        QStringLiteral("foot"),
        {QStringLiteral("--app-id=vorlinde-target"), QStringLiteral("--log-level=error"),
         QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exec cat > '%1'").arg(file)});
    ASSERT_TRUE(terminal.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return WaylandDesktop::hasWindow(QStringLiteral("vorlinde-target")); }, WAIT_MS));

    WtypeTyper typer;
    ASSERT_EQ(typer.type(TEXT), TextTyper::Result::Typed) << typer.errorText().toStdString();

    QByteArray typed;
    // A timeout is ignored here; the EXPECT below then shows whatever did arrive.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            QFile out(file);
            typed = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
            // The file is read as bytes, so the UTF-8 length is used: TEXT has 23 UTF-16 units but
            // 28 bytes, because ä, ö and ü take 2 bytes each and € takes 3.
            return typed.size() >= TEXT.toUtf8().size();
        },
        WAIT_MS));
    // The terminal is ended before the comparison, so it is gone even if the comparison fails.
    terminal.terminate();
    terminal.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(typed).toStdString(), TEXT.toStdString());
}

// The last resort holds the text exactly, line breaks and all, for the user to paste.
TEST(WaylandClipboardHandOver, ClipboardHoldsTheText) {
    ClipboardHandOver clipboard;
    ASSERT_EQ(clipboard.type(TEXT), TextTyper::Result::Typed)
        << clipboard.errorText().toStdString();
    QString pasted;
    EXPECT_EQ(
        WaylandDesktop::run(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")}, &pasted),
        0);
    EXPECT_EQ(pasted.toStdString(), TEXT.toStdString());
}

}  // namespace
}  // namespace vorlinde
