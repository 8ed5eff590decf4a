/*
 * Checks the two static helpers of KeystrokeSuffix: typedText, which turns a list of barcodes into
 * the text to type with the chosen suffix, and choiceOf, which maps a stored integer to a Choice.
 */
#include "app/logic/KeystrokeSuffix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlinde {
namespace {

using Choice = KeystrokeSuffix::Choice;

TEST(KeystrokeSuffixTest, EachBarcodeIsFollowedByTheChoice) {
    struct Case {
        Choice choice;
        std::vector<std::string> barcodes;
        std::string typed;
    };
    // With Enter or Tab the suffix follows every barcode, the last one and an empty one included,
    // and an empty list types nothing.
    const std::vector<Case> cases = {
        {Choice::Nothing, {"4006381333931"}, "4006381333931"},
        {Choice::Enter, {"4006381333931"}, "4006381333931\n"},
        {Choice::Tab, {"4006381333931"}, "4006381333931\t"},
        {Choice::Enter, {"123", "ABC"}, "123\nABC\n"},
        {Choice::Tab, {"123", "ABC"}, "123\tABC\t"},
        // Without a suffix several barcodes are kept apart all the same.
        {Choice::Nothing, {"123", "ABC", "x"}, "123\nABC\nx"},
        {Choice::Enter, {""}, "\n"},
        {Choice::Tab, {}, ""},
    };
    for (const Case& c : cases) {
        // The streamed choice number and barcode count tell which case failed.
        EXPECT_EQ(KeystrokeSuffix::typedText(c.choice, c.barcodes), c.typed)
            << static_cast<int>(c.choice) << " " << c.barcodes.size();
    }
}

// Only 0, 1 and 2 have choices of their own; any other value, such as 3 or -1, falls back to
// Nothing.
TEST(KeystrokeSuffixTest, StoredValuesAndUnknownOnes) {
    EXPECT_EQ(KeystrokeSuffix::choiceOf(0), Choice::Nothing);
    EXPECT_EQ(KeystrokeSuffix::choiceOf(1), Choice::Enter);
    EXPECT_EQ(KeystrokeSuffix::choiceOf(2), Choice::Tab);
    EXPECT_EQ(KeystrokeSuffix::choiceOf(3), Choice::Nothing);
    EXPECT_EQ(KeystrokeSuffix::choiceOf(-1), Choice::Nothing);
}

}  // namespace
}  // namespace vorlinde
