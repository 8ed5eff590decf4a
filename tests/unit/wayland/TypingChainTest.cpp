/*
 * Drives TypingChain with scripted ways of typing and a scripted clipboard, then checks which ways
 * got the text, in what order, how it was delivered and what the message says. Each ScriptedTyper
 * writes "name:text" into one shared log, so the log shows the order of calls across the typers
 * and the clipboard. The cases cover missing ways, a way that broke off partway, a clipboard that
 * fails and a chain with no ways.
 */
#include "platform/wayland/TypingChain.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vorlinde {
namespace {

using Result = TextTyper::Result;
using Delivery = TypingChain::Delivery;

// A way of typing with a scripted result; it records the texts it was given.
class ScriptedTyper : public TextTyper {
  public:
    ScriptedTyper(Result result, QString error, QStringList& log, QString name)
        : result_(result), error_(std::move(error)), log_(log), name_(std::move(name)) {}

    Result type(const QString& text) override {
        log_ << name_ + QLatin1Char(':') + text;
        return result_;
    }
    // Only a failed result has an error text, so a way that typed adds nothing to the message.
    QString errorText() const override { return result_ == Result::Typed ? QString() : error_; }

  private:
    Result result_;
    QString error_;
    // This refers to the test's list, so the list must outlive the typers, which the chain owns.
    QStringList& log_;
    QString name_;
};

struct ChainCase {
    const char* name;
    std::vector<Result> typers;
    Result clipboard;
    Delivery delivery;
    QStringList calls;              // which ways were given the text, in order
    // Each entry only has to appear somewhere in the message, in any order.
    std::vector<const char*> said;  // parts of the message
};

class TypingChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(TypingChainTest, DeliversByTheFirstWayThatWorks) {
    const ChainCase& c = GetParam();
    QStringList log;
    std::vector<std::unique_ptr<TextTyper>> typers;
    for (std::size_t i = 0; i < c.typers.size(); ++i) {
        // Ways are named by their index and fail with "way i failed", which the cases look for in
        // the message.
        typers.push_back(std::make_unique<ScriptedTyper>(
            c.typers[i], QStringLiteral("way %1 failed").arg(i), log, QString::number(i)));
    }
    TypingChain chain(std::move(typers),
                      std::make_unique<ScriptedTyper>(c.clipboard, QStringLiteral("no wl-copy"),
                                                      log, QStringLiteral("clipboard")));

    // Every case types the one-letter text "t", so each log entry ends in ":t".
    const TypingChain::Outcome outcome = chain.type(QStringLiteral("t"));

    EXPECT_EQ(outcome.delivery, c.delivery);
    EXPECT_EQ(log, c.calls);
    for (const char* part : c.said) {
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(part)))
            << outcome.message.toStdString() << " lacks " << part;
    }
    // A typed text leaves no message at all, whatever the ways before it reported.
    if (c.delivery == Delivery::Typed) {
        EXPECT_TRUE(outcome.message.isEmpty());
    }
}

constexpr Result TYPED = Result::Typed;
constexpr Result MISSING = Result::NotAvailable;
constexpr Result BROKE = Result::BrokeOff;

// The case names become the test names, so each must be a valid test name made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Chains, TypingChainTest,
    testing::Values(ChainCase{"FirstWayTypes", {TYPED, TYPED}, TYPED, Delivery::Typed, {"0:t"}, {}},
                    ChainCase{"MissingWaysAreSkipped",
                              {MISSING, MISSING, TYPED},
                              TYPED,
                              Delivery::Typed,
                              {"0:t", "1:t", "2:t"},
                              {}},
                    ChainCase{"NoWayLeavesTheClipboard",
                              {MISSING, MISSING},
                              TYPED,
                              Delivery::OnClipboard,
                              {"0:t", "1:t", "clipboard:t"},
                              {"way 0 failed", "way 1 failed", "Ctrl+V"}},
                    // A way that typed part of the text is not followed by another way.
                    ChainCase{"BrokenOffWayGoesStraightToTheClipboard",
                              {BROKE, TYPED},
                              TYPED,
                              Delivery::OnClipboard,
                              {"0:t", "clipboard:t"},
                              {"way 0 failed", "Part of it", "Ctrl+V"}},
                    ChainCase{"NothingWorks",
                              {MISSING},
                              MISSING,
                              Delivery::NotDelivered,
                              {"0:t", "clipboard:t"},
                              {"way 0 failed", "no wl-copy"}},
                    ChainCase{"NoWaysAtAll",
                              {},
                              TYPED,
                              Delivery::OnClipboard,
                              {"clipboard:t"},
                              {"no way of typing"}}),
    [](const testing::TestParamInfo<ChainCase>& chain) { return chain.param.name; });

}  // namespace
}  // namespace vorlinde
