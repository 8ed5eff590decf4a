#include "app/logic/SavedFileName.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

struct TypedName {
    const char* typed;
    const char* format;
    const char* saved;
};

class SavedFileNameTest : public testing::TestWithParam<TypedName> {};

TEST_P(SavedFileNameTest, AddsTheChosenTypeOnlyToANameWithoutExtension) {
    const TypedName& c = GetParam();
    EXPECT_EQ(SavedFileName::withExtension(QString::fromUtf8(c.typed), QString::fromUtf8(c.format)),
              QString::fromUtf8(c.saved));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SavedFileNameTest,
    testing::Values(TypedName{"noext", "png", "noext.png"},
                    TypedName{"/home/anna/Pictures/noext", "bmp", "/home/anna/Pictures/noext.bmp"},
                    TypedName{"trailing.", "png", "trailing.png"},
                    // A dot in a folder's name is no extension of the file.
                    TypedName{"/tmp/shots.d/noext", "png", "/tmp/shots.d/noext.png"},
                    TypedName{"shot.png", "png", "shot.png"},
                    // The typed extension wins; saving refuses it if it cannot write it.
                    TypedName{"shot.jpg", "png", "shot.jpg"},
                    TypedName{"shot.txt", "png", "shot.txt"},
                    // Cancelled dialog, or no type known: nothing is made up.
                    TypedName{"", "png", ""}, TypedName{"noext", "", "noext"}));

}  // namespace
}  // namespace vorlinde
