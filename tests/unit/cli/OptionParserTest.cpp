/*
 * Drives OptionParser::parse with argument lists and checks either the ReadOptions it yields or
 * the message of its UsageError. The two helpers turn the variant result into one or the other,
 * recording a test failure when the wrong alternative comes back. The cases cover defaults, the
 * symbology list syntax, option and file order, "--", the output forms, --max-pixels and the usage
 * text.
 */
#include "cli/OptionParser.h"

#include <gtest/gtest.h>

#include "core/BarcodeData.h"

namespace vorlinde {
namespace {

ReadOptions parsed(const std::vector<std::string>& arguments) {
    auto result = OptionParser::parse(arguments);
    // On an unexpected UsageError the test is marked failed but carries on with default
    // ReadOptions, so one bad case does not stop the rest of a table.
    if (const auto* error = std::get_if<UsageError>(&result)) {
        ADD_FAILURE() << "unexpected usage error: " << error->message;
        return {};
    }
    return std::get<ReadOptions>(result);
}

std::string usageError(const std::vector<std::string>& arguments) {
    auto result = OptionParser::parse(arguments);
    const auto* error = std::get_if<UsageError>(&result);
    // A successful parse gives the empty string, so a case that should have failed shows up as a
    // mismatch against its expected message.
    return error ? error->message : "";
}

TEST(OptionParserTest, DefaultsReadEverySymbologyAsNamedLines) {
    ReadOptions options = parsed({"a.png"});
    EXPECT_EQ(options.files, std::vector<std::string>{"a.png"});
    EXPECT_EQ(options.symbologies, ALL_SYMBOLOGIES);
    EXPECT_EQ(options.output, OutputForm::Named);
    EXPECT_EQ(options.maxPixels, 100'000'000);
    // Full ASCII Code 39 is on by default; only --code39-plain turns it off.
    EXPECT_TRUE(options.code39FullAscii);
    EXPECT_FALSE(parsed({"--code39-plain", "a.png"}).code39FullAscii);
}

TEST(OptionParserTest, SymbologyListsBuildTheSet) {
    struct Case {
        std::vector<std::string> arguments;
        std::int32_t expected;
    };
    // Names match without regard to case, and "all" swallows whatever else the list names. The
    // value may follow -s directly, come as the next argument or come after '='. A second -s
    // replaces the first set rather than adding to it.
    const std::vector<Case> cases = {
        {{"-s", "code128", "f"}, CODE128},
        {{"-sean8,ean13", "f"}, EAN8 | EAN13},
        {{"--symbologies", "upca,upce", "f"}, UPCA | UPCE},
        {{"--symbologies=code39,i25,identcode", "f"}, CODE39 | INTERLEAVED25 | IDENTCODE},
        {{"-s", "all", "f"}, ALL_SYMBOLOGIES},
        {{"-s", "CODE128,Ean8", "f"}, CODE128 | EAN8},
        {{"-s", "code39,all", "f"}, ALL_SYMBOLOGIES},
        {{"-s", "ean8", "-s", "code128", "f"}, CODE128},  // the last one counts
    };
    for (const Case& c : cases) {
        // Labelled by the second argument, which is the list in most cases and "f" for the
        // attached "-sean8,ean13" form.
        EXPECT_EQ(parsed(c.arguments).symbologies, c.expected) << c.arguments[1];
    }
}

TEST(OptionParserTest, FilesOutputFormsAndLimit) {
    // Options may come after files, "-" stays a file name, and everything after "--" is a file
    // even when it starts with '-'.
    ReadOptions options = parsed({"--json", "-", "b.png", "--max-pixels", "500", "--", "-c"});
    EXPECT_EQ(options.files, (std::vector<std::string>{"-", "b.png", "-c"}));
    EXPECT_EQ(options.output, OutputForm::Json);
    EXPECT_EQ(options.maxPixels, 500);
    EXPECT_EQ(parsed({"--raw", "x"}).output, OutputForm::Raw);
    EXPECT_EQ(parsed({"--max-pixels=7", "x"}).maxPixels, 7);
}

TEST(OptionParserTest, HelpAndVersionNeedNoFiles) {
    // These parse without any file, where otherwise "no picture file given" is the error.
    EXPECT_TRUE(parsed({"--help"}).showHelp);
    EXPECT_TRUE(parsed({"-h"}).showHelp);
    EXPECT_TRUE(parsed({"--version"}).showVersion);
}

TEST(OptionParserTest, UsageErrorsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // A leading or trailing comma names an empty symbology ''. An option that takes a value fails
    // when it comes last. --max-pixels refuses zero, a sign, trailing letters and a number beyond
    // the 64-bit range. Long options must match whole, so --rawest and --symbologiesX are not
    // taken as prefixes.
    const std::vector<Case> cases = {
        {{}, "no picture file given"},
        {{"-s", "code128"}, "no picture file given"},
        {{"-s", "qr", "f"}, "unknown symbology 'qr'"},
        {{"-s", "code128,", "f"}, "unknown symbology ''"},
        {{"-s", ",ean8", "f"}, "unknown symbology ''"},
        {{"f", "-s"}, "option '-s' needs a value"},
        {{"f", "--max-pixels"}, "option '--max-pixels' needs a value"},
        {{"--max-pixels", "0", "f"}, "--max-pixels needs a positive whole number, not '0'"},
        {{"--max-pixels", "-5", "f"}, "--max-pixels needs a positive whole number, not '-5'"},
        {{"--max-pixels", "12x", "f"}, "--max-pixels needs a positive whole number, not '12x'"},
        {{"--max-pixels", "99999999999999999999", "f"},
         "--max-pixels needs a positive whole number, not '99999999999999999999'"},
        {{"--raw", "--json", "f"}, "--raw and --json cannot be combined"},
        {{"--verbose", "f"}, "unknown option '--verbose'"},
        {{"--rawest", "f"}, "unknown option '--rawest'"},
        {{"--symbologiesX", "f"}, "unknown option '--symbologiesX'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usageError(c.arguments), c.message);
    }
}

TEST(OptionParserTest, UsageNamesEveryOption) {
    const std::string usage = OptionParser::usage();
    // The last entry is one string, so the symbology names must appear in this order and with
    // these separators.
    for (const char* word : {"--symbologies", "--raw", "--json", "--max-pixels", "--help",
                             "--version", "--strict", "--code39-plain", "control characters",
                             "code128, ean8, ean13, upca, upce, code39, i25, "
                             "identcode, all"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace vorlinde
