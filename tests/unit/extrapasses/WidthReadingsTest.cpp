#include "core/WidthReadings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlinde::test {
namespace {

BarcodeData reading(const char* text) {
    BarcodeData data;
    data.setSymbology(CODE128);
    data.setText(text);
    return data;
}

// Widths that read nothing are kept by a hash of their bits, those that read whole: the one
// may only ever leave widths unread, the other never hands a text to other widths.
TEST(WidthReadingsTest, ReadingsFoundForTheirOwnWidthsOnly) {
    WidthReadings readings;
    const VectorDouble unread{1, 2, 1, 1, 3};
    const VectorDouble read{2, 1, 1, 2, 3, 2};
    // The same widths but for one bit of the last.
    VectorDouble nearlyRead = read;
    nearlyRead.back() = std::nextafter(nearlyRead.back(), 4.0);

    EXPECT_EQ(readings.find(unread), nullptr);
    readings.store(unread, std::nullopt);
    readings.store(read, reading("AB-12"));

    const std::optional<BarcodeData>* none = readings.find(unread);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->has_value());
    const std::optional<BarcodeData>* text = readings.find(read);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->has_value());
    EXPECT_EQ((*text)->getText(), "AB-12");
    EXPECT_EQ(readings.find(nearlyRead), nullptr);
    EXPECT_EQ(readings.find(VectorDouble{}), nullptr);
}

}  // namespace
}  // namespace vorlinde::test
