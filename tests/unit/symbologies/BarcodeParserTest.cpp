/*
 * Exercises BarcodeParser through a subclass that opens its protected members and lets each test
 * install the decoding step. The tests cover how measured widths become module digits through
 * per-module bar and space tables, how those tables are completed and calibrated from a start or
 * stop pattern, and how a group's module sum is corrected when several candidates are possible.
 * They also cover reversing and resetting a reading, escaping of the decoded text, pattern
 * lookups, tracing, and the forward-then-backward attempt of parse. Calibration happens on the
 * first readModules and is undone by reverse and resetReading, so the order of calls in each test
 * matters.
 */
#include "symbologies/BarcodeParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "TraceRecorder.h"
#include "core/EngineTypes.h"

namespace vorlinde {
namespace {

// Opens the framework's protected operations and fields to the tests; its decoding
// routine is whatever the test installs.
class OpenParser : public BarcodeParser {
  public:
    // Fixed answers that make the class concrete; no test reads them.
    std::int32_t getSymbology() const override { return 0; }
    std::string getSymbologyIdentifier() const override { return "]Z0"; }
    // With no decode installed, every attempt fails, so parse returns false.
    bool parse() override {
        return parseBothDirections([this] { return decode ? decode(*this) : false; });
    }

    // Installed per test; it receives the parser so it can read widths and append text.
    std::function<bool(OpenParser&)> decode;

    using BarcodeParser::appendText;
    using BarcodeParser::barWidths;
    using BarcodeParser::calibrate;
    using BarcodeParser::calibrated;
    using BarcodeParser::charModules;
    using BarcodeParser::code;
    using BarcodeParser::completeTables;
    using BarcodeParser::debug;
    using BarcodeParser::indexInTable10;
    using BarcodeParser::indexInTable50;
    using BarcodeParser::indexOfPattern;
    using BarcodeParser::maxModules;
    using BarcodeParser::position;
    using BarcodeParser::readModules;
    using BarcodeParser::resetReading;
    using BarcodeParser::reverse;
    using BarcodeParser::spaceWidths;
    using BarcodeParser::startPatterns;
    using BarcodeParser::stopPattern;
    using BarcodeParser::trace;
    using BarcodeParser::widths;

    // Both tables at 10, 20, 30 and 40 pixels for one to four modules, already calibrated.
    void useTensTables() {
        // The index is a module count: entry 0 is unused and entries 5 to 9 stay zero. Setting
        // calibrated keeps readModules from relearning the tables from the start pattern.
        barWidths = {0, 10, 20, 30, 40, 0, 0, 0, 0, 0};
        spaceWidths = barWidths;
        calibrated = true;
    }
};

// Passed to readModules: the module-sum correction runs only when there are two or more
// candidates.
const VectorString twoCandidates = {"a", "b"};
const VectorString oneCandidate = {"a"};

TEST(BarcodeParserTest, StartsEmptyWithTheDefaultPatterns) {
    OpenParser parser;
    EXPECT_TRUE(parser.widths.empty());
    EXPECT_EQ(parser.position, 0);
    EXPECT_EQ(parser.getCode(), "");
    EXPECT_FALSE(parser.debug);
    EXPECT_EQ(parser.startPatterns, VectorString{"11"});
    EXPECT_EQ(parser.stopPattern, "11");
    EXPECT_EQ(parser.maxModules, 4);
    EXPECT_EQ(parser.charModules, 9);
    EXPECT_EQ(parser.barWidths, VectorDouble(10, 0.0));
    EXPECT_EQ(parser.spaceWidths, VectorDouble(10, 0.0));
    EXPECT_FALSE(parser.calibrated);
}

// The widths read 1, 1, 2, 1, 1, 4 = 10, one short of the 11 in charModules, so one element must
// be widened.
TEST(BarcodeParserTest, CorrectionWidensTheElementWithAResidual) {
    OpenParser parser;
    parser.charModules = 11;
    parser.useTensTables();
    parser.setWidths({10, 10, 20, 10, 13, 40});
    // 13 reads as one module with a residual of 3, the only residual in the group.
    EXPECT_EQ(parser.readModules(6, true, twoCandidates), "112124");
    EXPECT_EQ(parser.position, 6);

    parser.position = 0;
    EXPECT_EQ(parser.readModules(6, true, oneCandidate), "112114")
        << "a single candidate leaves the sum alone";
}

TEST(BarcodeParserTest, CorrectionNarrowsTheElementFarthestBelowItsEntry) {
    OpenParser parser;
    parser.charModules = 11;
    parser.useTensTables();
    // Reads 2, 1, 3, 2, 2, 2 = 12: the 26 lies 4 below the three-module entry.
    parser.setWidths({19, 10, 26, 18, 21, 20});
    EXPECT_EQ(parser.readModules(6, true, twoCandidates), "212222");
}

TEST(BarcodeParserTest, CorrectionTiesKeepTheEarlierElement) {
    OpenParser parser;
    parser.charModules = 11;
    parser.useTensTables();
    // The sum is one short. Both 22s lie 2 above the two-module entry, and the first becomes 3.
    parser.setWidths({22, 10, 22, 10, 10, 30});  // 2 1 2 1 1 3 = 10
    EXPECT_EQ(parser.readModules(6, true, twoCandidates), "312113");
}

// The sum is 6, five short of 11, yet every element stays 1: 5 and 0 lie below the one-module
// entry, and the 10s match it exactly.
TEST(BarcodeParserTest, ElementsAtOrBelowOneModuleAreNeverWidened) {
    OpenParser parser;
    parser.charModules = 11;
    parser.useTensTables();
    parser.setWidths({5, 10, 10, 0, 10, 10});
    EXPECT_EQ(parser.readModules(6, true, twoCandidates), "111111");
}

// A midpoint reads as the larger count (15 gives 2, 14.9 gives 1). Zero reads as 1, and 400 is
// capped at maxModules, 4.
TEST(BarcodeParserTest, WidthsBetweenEntriesReadAsTheNearerOne) {
    OpenParser parser;
    parser.useTensTables();
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "1"},    {10, "1"}, {14.9, "1"}, {15, "2"}, {20, "2"},
        {24.9, "2"}, {25, "3"}, {35, "4"},   {40, "4"}, {400, "4"}};
    for (const auto& [width, digits] : cases) {
        parser.setWidths({width});
        parser.position = 0;
        EXPECT_EQ(parser.readModules(1, true, oneCandidate), digits) << width;
    }
}

// Starting at index 1, only two widths remain, so six are asked for but two come back. The
// position stops at the end, and the next read is empty.
TEST(BarcodeParserTest, ReadingStopsAtTheLastWidth) {
    OpenParser parser;
    parser.useTensTables();
    parser.setWidths({10, 20, 30});
    parser.position = 1;
    EXPECT_EQ(parser.readModules(6, true, twoCandidates), "23");
    EXPECT_EQ(parser.position, 3);
    EXPECT_EQ(parser.readModules(6, true, twoCandidates), "");
}

TEST(BarcodeParserTest, ReadingWithoutAdvanceKeepsThePosition) {
    OpenParser parser;
    parser.useTensTables();
    parser.setWidths({10, 20, 30});
    // Without advance, the caller reads the same widths again later.
    EXPECT_EQ(parser.readModules(3, false, oneCandidate), "123");
    EXPECT_EQ(parser.position, 0);
}

// The average of 12 and 8 gives 10 pixels per module. Bars keep their 2 extra and spaces their 2
// less at every count.
TEST(BarcodeParserTest, CompletionKeepsTheInkSpread) {
    OpenParser parser;
    parser.barWidths[1] = 12;
    parser.spaceWidths[1] = 8;
    parser.completeTables();
    EXPECT_EQ(parser.barWidths, (VectorDouble{0, 12, 22, 32, 42, 0, 0, 0, 0, 0}));
    EXPECT_EQ(parser.spaceWidths, (VectorDouble{0, 8, 18, 28, 38, 0, 0, 0, 0, 0}));
}

// A spread of 0.75 is dropped, so each table scales its own one-module entry: 10.75 times 2 gives
// 21.5.
TEST(BarcodeParserTest, CompletionIgnoresASmallSpread) {
    OpenParser parser;
    parser.barWidths[1] = 10;
    parser.spaceWidths[1] = 10.75;
    parser.completeTables();
    EXPECT_EQ(parser.barWidths, (VectorDouble{0, 10, 20, 30, 40, 0, 0, 0, 0, 0}));
    EXPECT_EQ(parser.spaceWidths, (VectorDouble{0, 10.75, 21.5, 32.25, 43, 0, 0, 0, 0, 0}));
}

TEST(BarcodeParserTest, CompletionKeepsMeasuredEntriesAndInterpolatesTwo) {
    OpenParser parser;
    parser.barWidths = {0, 10, 0, 31, 0, 0, 0, 0, 0, 0};
    parser.spaceWidths = {0, 10, 19, 0, 0, 0, 0, 0, 0, 0};
    parser.completeTables();
    // Bar entry 2 lies halfway between the measured 10 and 31, giving 20.5. Entry 4 adds the same
    // 10.5 step to 31.
    EXPECT_EQ(parser.barWidths, (VectorDouble{0, 10, 20.5, 31, 41.5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(parser.spaceWidths, (VectorDouble{0, 10, 19, 30, 39, 0, 0, 0, 0, 0}));
}

TEST(BarcodeParserTest, CalibratesFromTheSingleStartPattern) {
    OpenParser parser;
    parser.startPatterns = {"2112"};
    // The pattern "2112" reads bar 21 as two modules, space 9 as one, bar 11 as one and space 19
    // as two. The two 99s are never looked at.
    parser.setWidths({21, 9, 11, 19, 99, 99});
    EXPECT_TRUE(parser.calibrate());
    EXPECT_EQ(parser.barWidths, (VectorDouble{0, 11, 21, 31, 41, 0, 0, 0, 0, 0}));
    EXPECT_EQ(parser.spaceWidths, (VectorDouble{0, 9, 19, 29, 39, 0, 0, 0, 0, 0}));
}

TEST(BarcodeParserTest, CalibratesFromTheStopPatternWhenThereAreSeveralStarts) {
    OpenParser parser;
    parser.startPatterns = {"2112", "1111"};
    parser.stopPattern = "131";
    // With several starts the tables come from the stop pattern "131", laid over the last three
    // widths: 10, 30, 10.
    parser.setWidths({99, 99, 10, 30, 10});
    EXPECT_TRUE(parser.calibrate());
    EXPECT_EQ(parser.barWidths[1], 10);
    EXPECT_EQ(parser.spaceWidths[3], 30);
}

TEST(BarcodeParserTest, CalibrationFailsOnDisagreeingOrMissingWidths) {
    OpenParser parser;
    parser.startPatterns = {"1111"};
    parser.setWidths({10, 10, 15.1, 10, 20, 20});  // the second one-module bar is 51 % wider
    // A failed calibration gives an empty read and leaves the position where it was.
    EXPECT_EQ(parser.readModules(2, true, oneCandidate), "");
    EXPECT_EQ(parser.position, 0);
    EXPECT_TRUE(parser.calibrated);
    // Later reads go on with the tables as they stand instead of calibrating again.
    EXPECT_EQ(parser.readModules(2, true, oneCandidate), "11");

    OpenParser shortParser;
    shortParser.startPatterns = {"1111"};
    // Three widths cannot cover the four elements of "1111".
    shortParser.setWidths({10, 10, 10});
    EXPECT_FALSE(shortParser.calibrate());

    OpenParser withinTolerance;
    withinTolerance.startPatterns = {"1111"};
    // A bar exactly 50 % wider than the other one-module bar is still accepted.
    withinTolerance.setWidths({10, 10, 15, 10});
    EXPECT_TRUE(withinTolerance.calibrate());
}

TEST(BarcodeParserTest, CalibratesOncePerReadingAndAgainAfterReverse) {
    OpenParser parser;
    parser.startPatterns = {"11"};
    parser.setWidths({10, 10, 30, 10, 20});
    EXPECT_EQ(parser.readModules(2, true, oneCandidate), "11");
    parser.setWidths({20, 20, 20});
    parser.position = 0;
    // The tables learnt from the 10-pixel start "11" stay in use, so each 20-pixel width reads as
    // two modules.
    EXPECT_EQ(parser.readModules(3, true, oneCandidate), "222") << "tables learnt from 10 px";

    parser.reverse();
    EXPECT_FALSE(parser.calibrated);
    // After reverse, the 20-pixel widths set one module at 20 pixels.
    EXPECT_EQ(parser.readModules(3, true, oneCandidate), "111") << "tables learnt from 20 px";
}

TEST(BarcodeParserTest, ReverseKeepsBarsAtEvenIndexesAndClearsTheReading) {
    OpenParser parser;
    const VectorDouble measured = {1, 2, 3, 4, 5};
    parser.setWidths(measured);
    parser.code = "partial";
    parser.position = 3;
    parser.calibrated = true;
    parser.barWidths[1] = 7;
    parser.reverse();
    // With an odd count, index 0 swaps with index 4, so bars stay at even indexes. The vector
    // passed to setWidths is left as it was.
    EXPECT_EQ(parser.widths, (VectorDouble{5, 4, 3, 2, 1}));
    EXPECT_EQ(measured, (VectorDouble{1, 2, 3, 4, 5}));
    EXPECT_EQ(parser.code, "");
    EXPECT_EQ(parser.position, 0);
    EXPECT_FALSE(parser.calibrated);
    EXPECT_EQ(parser.barWidths, VectorDouble(10, 0.0));
}

TEST(BarcodeParserTest, ResetReadingKeepsTextWidthsAndPatterns) {
    OpenParser parser;
    parser.setWidths({1, 2, 3});
    parser.code = "kept";
    parser.startPatterns = {"121"};
    parser.position = 2;
    parser.calibrated = true;
    parser.spaceWidths[2] = 4;
    // Only the state of the current pass is cleared: the position, the calibration flag and both
    // tables.
    parser.resetReading();
    EXPECT_EQ(parser.code, "kept");
    EXPECT_EQ(parser.widths, (VectorDouble{1, 2, 3}));
    EXPECT_EQ(parser.startPatterns, VectorString{"121"});
    EXPECT_EQ(parser.position, 0);
    EXPECT_FALSE(parser.calibrated);
    EXPECT_EQ(parser.spaceWidths, VectorDouble(10, 0.0));
}

TEST(BarcodeParserTest, DataExactTextEscaped) {
    OpenParser parser;
    parser.appendText("~");
    parser.appendText("a~b");
    // The explicit length keeps the leading NUL, which a plain literal would end at.
    parser.appendText(std::string("\0\x05\x1d\x1f \x7f\xca\xff", 8));
    parser.appendText("");
    EXPECT_EQ(parser.getData(), std::string("~a~b\0\x05\x1d\x1f \x7f\xca\xff", 12));
    // Control characters by their codes; bytes of 128 and above as they are.
    EXPECT_EQ(parser.getCode(), "~~a~~b~d000~d005~d029~d031 ~d127\xca\xff");
}

TEST(BarcodeParserTest, LookupsReturnTheFirstMatch) {
    EXPECT_EQ(OpenParser::indexOfPattern({"12", "21", "12"}, "12"), 0);
    EXPECT_EQ(OpenParser::indexOfPattern({"12", "21", "12"}, "21"), 1);
    EXPECT_EQ(OpenParser::indexOfPattern({"12", "21"}, "1"), -1);
    EXPECT_EQ(OpenParser::indexOfPattern({}, ""), -1);

    PatternTable10 table10{};
    table10[3] = {"3211", "1123"};
    table10[7] = {"1123", "3211"};
    // The second argument picks which of each entry's two patterns is compared, so the same
    // pattern is found at index 3 in column 0 and at index 7 in column 1.
    EXPECT_EQ(OpenParser::indexInTable10(table10, 0, "3211"), 3);
    EXPECT_EQ(OpenParser::indexInTable10(table10, 1, "3211"), 7);
    EXPECT_EQ(OpenParser::indexInTable10(table10, 0, "9999"), -1);

    PatternTable50 table50{};
    table50[49] = {"x", "y"};
    table50[20] = {"y", "x"};
    EXPECT_EQ(OpenParser::indexInTable50(table50, 0, "x"), 49);
    EXPECT_EQ(OpenParser::indexInTable50(table50, 0, "y"), 20);
    EXPECT_EQ(OpenParser::indexInTable50(table50, 1, "z"), -1);
}

TEST(BarcodeParserTest, TraceOnlyWithTheDebugSwitch) {
    {
        OpenParser quiet;
        test::TraceRecorder recorder;  // built after the parser: the parser stays quiet
        quiet.trace("unheard");
        EXPECT_TRUE(recorder.messages().empty());
    }
    // A parser built while a recorder exists has debug switched on, and trace reaches the
    // recorder.
    test::TraceRecorder recorder;
    OpenParser loud;
    EXPECT_TRUE(loud.debug);
    loud.trace("heard");
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"heard"});
}

TEST(BarcodeParserTest, ParseTriesReversedWidthsWithAFreshText) {
    OpenParser parser;
    parser.setWidths({1, 2, 3});
    std::vector<VectorDouble> attempts;
    // The decode step succeeds only on reversed widths, but it writes text on every attempt.
    parser.decode = [&attempts](OpenParser& self) {
        attempts.push_back(self.widths);
        self.appendText(self.widths.front() == 1 ? "forward" : "backward");
        return self.widths.front() == 3;
    };
    parser.code = "stale";
    EXPECT_TRUE(parser.parse());
    // Only the text of the successful pass is kept: neither "stale" nor "forward" survives, so the
    // text is cleared before each attempt.
    EXPECT_EQ(parser.getCode(), "backward");
    EXPECT_EQ(attempts, (std::vector<VectorDouble>{{1, 2, 3}, {3, 2, 1}}));

    parser.setWidths({3, 2, 1});
    attempts.clear();
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(attempts.size(), 1U) << "a forward success is not tried backwards";
}

}  // namespace
}  // namespace vorlinde
