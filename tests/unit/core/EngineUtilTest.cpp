/*
 * Unit tests for BarcodeData's defaults, symbology bit-set membership, the shared
 * VisionConfiguration defaults, integer and double formatting, strict decimal parsing into int32,
 * and the trace sink. The trace test installs a sink that records into a local vector and must
 * remove it before that vector goes out of scope.
 */
#include "core/EngineUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/BarcodeData.h"
#include "core/VisionConfiguration.h"

namespace vorlinde {
namespace {

TEST(BarcodeDataTest, NewResultIsEmptyCode128AtOrigin) {
    const BarcodeData data;
    EXPECT_EQ(data.getSymbology(), CODE128);
    EXPECT_EQ(data.getText(), "");
    EXPECT_EQ(data.getX(), 0);
    EXPECT_EQ(data.getY(), 0);
}

TEST(BarcodeDataTest, SymbologySetMembership) {
    // The empty set 0 contains no symbology.
    EXPECT_FALSE(hasSymbology(0, CODE128));
    for (std::int32_t flag : {CODE128, EAN8, EAN13, UPCA, UPCE, CODE39, INTERLEAVED25, IDENTCODE}) {
        // 255 contains every one of the eight flags and 256 contains none, so all eight flags lie
        // in the low eight bits.
        EXPECT_TRUE(hasSymbology(255, flag)) << flag;
        EXPECT_FALSE(hasSymbology(256, flag)) << flag;
        EXPECT_FALSE(hasSymbology(255 & ~flag, flag)) << flag;
    }
}

TEST(VisionConfigurationTest, DefaultsAndSingleInstance) {
    const VisionConfiguration& config = configuration();
    // Each call returns the same object, so a change made through one reference is seen by every
    // caller.
    EXPECT_EQ(&config, &configuration());
    EXPECT_FALSE(config.debug);
    EXPECT_EQ(config.maxBarLength, 1500);
    EXPECT_EQ(config.minBarLength, 15);
    EXPECT_EQ(config.maxObjectPixels, 90000);
    EXPECT_EQ(config.minObjectPixels, 30);
}

TEST(EngineUtilTest, FormatInteger) {
    EXPECT_EQ(formatInteger(-1), "-1");
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(202), "202");
    EXPECT_EQ(formatInteger(INT32_MIN), "-2147483648");
}

TEST(EngineUtilTest, ParseIntegerAcceptsDecimalIntegers) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {{"0", 0},
                                                                     {"7", 7},
                                                                     {"42", 42},
                                                                     {"-12", -12},
                                                                     {"+3", 3},
                                                                     {"2147483647", INT32_MAX},
                                                                     {"-2147483648", INT32_MIN},
                                                                     {"007", 7}};
    for (const auto& [text, value] : cases) {
        // A leading + and leading zeros are accepted: "+3" -> 3, "007" -> 7.
        EXPECT_EQ(parseInteger(text), value) << text;
    }
}

TEST(EngineUtilTest, ParseIntegerRejectsEverythingElse) {
    // Surrounding spaces, decimals, hex, a lone sign and doubled signs raise invalid_argument.
    for (const char* text : {"", "-", "+", "1a", " 1", "1 ", "1.0", "0x10", "--1"}) {
        EXPECT_THROW(parseInteger(text), std::invalid_argument) << text;
    }
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"}) {
        // Well-formed digits outside int32 raise out_of_range instead, so callers can tell an
        // overflow from bad syntax.
        EXPECT_THROW(parseInteger(text), std::out_of_range) << text;
    }
}

TEST(EngineUtilTest, FormatDoubleUsesTheFixedScientificForm) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1.5, " 1.50000000000000E+0000"},   {-1.5, "-1.50000000000000E+0000"},
        {0.0, " 0.00000000000000E+0000"},   {123456.0, " 1.23456000000000E+0005"},
        {0.001, " 1.00000000000000E-0003"}, {1e300, " 1.00000000000000E+0300"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatDouble(value), text);
        // The width is always 23: a sign column (space or -), one digit, a point, 14 decimals, E,
        // the exponent's sign and four exponent digits. For example 123456.0 -> "
        // 1.23456000000000E+0005".
        EXPECT_EQ(formatDouble(value).size(), 23u);
    }
}

TEST(EngineUtilTest, TraceMessagesReachOnlyAnInstalledSink) {
    // With no sink installed the message is dropped without an error.
    traceMessage("discarded without a sink");
    std::vector<std::string> seen;
    setTraceSink([&](std::string_view message) { seen.emplace_back(message); });
    traceMessage("hello");
    // The empty function removes the sink, which captures seen by reference; the later "gone" is
    // then not recorded.
    setTraceSink({});
    traceMessage("gone");
    EXPECT_EQ(seen, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace vorlinde
