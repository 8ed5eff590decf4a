/*
 * Checks NextFileName::after, which turns the path of a saved picture into the bare name offered
 * for the next save. The table shows that the folder is dropped for either slash and that the
 * digit run just before the last dot goes up by one, losing its leading zeros. Where there is no
 * such run, 1 is added. A run that does not fit a signed 32-bit integer raises
 * std::invalid_argument instead.
 */
#include "app/logic/NextFileName.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorlinde {
namespace {

struct NextNameCase {
    const char* saved;
    // The expected name, without any folder.
    const char* next;
};

class NextFileNameTest : public testing::TestWithParam<NextNameCase> {};

TEST_P(NextFileNameTest, OffersTheNameWithTheTrailingNumberOneHigher) {
    EXPECT_EQ(NextFileName::after(QString::fromUtf8(GetParam().saved)),
              QString::fromUtf8(GetParam().next));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NextFileNameTest,
    testing::Values(NextNameCase{"/home/anna/pics/Capture1.jpg", "Capture2.jpg"},
                    NextNameCase{"C:\\pics\\Capture1.jpg", "Capture2.jpg"},
                    NextNameCase{"scan007.png", "scan8.png"},
                    NextNameCase{"photo.bmp", "photo1.bmp"}, NextNameCase{"2009.jpg", "2010.jpg"},
                    NextNameCase{".jpg", "1.jpg"}, NextNameCase{"Capture9", "Capture10"},
                    NextNameCase{"v2.page10.tiff", "v2.page11.tiff"},
                    NextNameCase{"/tmp/dir.d/shot.png", "shot1.png"},
                    // The largest 32-bit number still counts on instead of wrapping round.
                    NextNameCase{"big2147483647.png", "big2147483648.png"},
                    NextNameCase{"pad0000000000005.png", "pad6.png"}));

TEST(NextFileNameErrorTest, ADigitRunBeyondThirtyTwoBitsIsAnErrorNamingIt) {
    try {
        NextFileName::after(QStringLiteral("scan2147483648.png"));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The message quotes the digit run as it stood in the name.
        EXPECT_STREQ(error.what(), "'2147483648' is not a valid integer value");
    }
    EXPECT_THROW(NextFileName::after(QStringLiteral("99999999999999999999999.jpg")),
                 std::invalid_argument);
}

}  // namespace
}  // namespace vorlinde
