/*
 * Runs small /bin/sh scripts through ToolRun::run to check that input reaches the tool, that its
 * output comes back, and that each way a run can end gets its own Ending and error text.
 */
#include "platform/wayland/ToolRun.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

using Ending = ToolRun::Ending;

ToolRun shell(const char* script, const QByteArray& input = {}, int timeoutMs = 10000) {
    return ToolRun::run(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), QString::fromUtf8(script)}, input, timeoutMs);
}

TEST(ToolRunTest, InputReachesTheToolAndItsOutputComesBack) {
    const ToolRun run = shell("cat; printf end", "äöü€\nline\n");
    EXPECT_EQ(run.ending, Ending::Succeeded);
    EXPECT_EQ(run.output, QByteArray("äöü€\nline\nend"));
    EXPECT_TRUE(run.error.isEmpty());
}

TEST(ToolRunTest, EachEndingIsToldApart) {
    const ToolRun missing = ToolRun::run(QStringLiteral("/nonexistent/wtype"), {}, "text", 10000);
    EXPECT_EQ(missing.ending, Ending::NotStarted);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("wtype: "))) << missing.error.toStdString();

    const ToolRun failed = shell("echo 'no virtual keyboard' >&2; echo more >&2; exit 3");
    EXPECT_EQ(failed.ending, Ending::Failed);
    // Only the first line of standard error follows the program name and "failed:"; the second
    // line is left out.
    EXPECT_EQ(failed.error, QStringLiteral("sh failed: no virtual keyboard"));
    EXPECT_TRUE(failed.output.isEmpty());

    // The shell kills itself with a signal, so it has no exit code.
    const ToolRun crashed = shell("kill -SEGV $$");
    EXPECT_EQ(crashed.ending, Ending::Broken);

    // A 200 ms limit against a 30 s sleep forces the timeout.
    const ToolRun hung = shell("sleep 30", {}, 200);
    EXPECT_EQ(hung.ending, Ending::Broken);
    EXPECT_TRUE(hung.error.contains(QStringLiteral("did not finish"))) << hung.error.toStdString();
}

}  // namespace
}  // namespace vorlinde
