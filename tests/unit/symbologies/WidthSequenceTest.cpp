/*
 * Checks how WidthSequence turns a module string into widths: scaling by module width, ink spread
 * on bars and spaces, seeded jitter, reversal and snapping edges to a pixel grid, plus reading
 * encoder bits as module digits.
 */
#include "support/WidthSequence.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorlinde::test {
namespace {

TEST(WidthSequenceTest, ModuleWidthAndInkSpread) {
    EXPECT_EQ(WidthSequence("2113").widths(), (VectorDouble{2, 1, 1, 3}));
    EXPECT_EQ(WidthSequence("2113").moduleWidth(1.5).widths(), (VectorDouble{3, 1.5, 1.5, 4.5}));
    EXPECT_EQ(WidthSequence("2113").moduleWidth(2).inkSpread(0.5).widths(),
              (VectorDouble{4.5, 1.5, 2.5, 5.5}));
    // The bar, 1 - 2, is clamped to 0, while the space still gains 2 and becomes 3.
    EXPECT_EQ(WidthSequence("11").inkSpread(-2).widths(), (VectorDouble{0, 3}))
        << "a bar never gets narrower than nothing";
}

TEST(WidthSequenceTest, ReversalKeepsTheWidths) {
    // Spread first gives 2.25, 3.75, 6.25, 7.75, 10.25; reversal then only changes the order, so
    // the widened elements stay the widened ones.
    EXPECT_EQ(WidthSequence("12345").moduleWidth(2).inkSpread(0.25).reversed().widths(),
              (VectorDouble{10.25, 7.75, 6.25, 3.75, 2.25}));
}

TEST(WidthSequenceTest, JitterIsSeededAndBounded) {
    // Jitter of 0.5 around 4 pixels must repeat for seed 7, differ for seed 8 and stay within 3.5
    // to 4.5.
    const VectorDouble first = WidthSequence("1111111111").moduleWidth(4).jitter(0.5, 7).widths();
    EXPECT_EQ(first, WidthSequence("1111111111").moduleWidth(4).jitter(0.5, 7).widths());
    EXPECT_NE(first, WidthSequence("1111111111").moduleWidth(4).jitter(0.5, 8).widths());
    for (double width : first) {
        EXPECT_GE(width, 3.5);
        EXPECT_LE(width, 4.5);
    }
}

TEST(WidthSequenceTest, PixelGridRoundsEdgesNotWidths) {
    // Edges at 0, 1.5, 3, 4.5, 6 fall on 0, 2, 3, 4, 6 (halves to even).
    EXPECT_EQ(WidthSequence("1111").moduleWidth(1.5).pixelGrid().widths(),
              (VectorDouble{2, 1, 1, 2}));
    // Edges at 0.3, 1.8, 3.3, 4.8, 6.3 fall on 0, 2, 3, 5, 6.
    EXPECT_EQ(WidthSequence("1111").moduleWidth(1.5).pixelGrid(0.3).widths(),
              (VectorDouble{2, 1, 2, 1}));
}

TEST(WidthSequenceTest, ModulesFromEncoderBits) {
    // Leading and trailing light modules are dropped, and each run of equal bits becomes one
    // digit: here 11, 0, 1, 000 and 111.
    EXPECT_EQ(WidthSequence::modulesFromBits("0011010001110"), "21133");
    EXPECT_EQ(WidthSequence::modulesFromBits("1"), "1");
    EXPECT_EQ(WidthSequence::modulesFromBits("000"), "");
    // A run of ten equal bits has no single digit, and a 0 width is refused, so both throw.
    EXPECT_THROW(WidthSequence::modulesFromBits("11111111110001"), std::invalid_argument);
    EXPECT_THROW(WidthSequence("1201"), std::invalid_argument);
}

}  // namespace
}  // namespace vorlinde::test
