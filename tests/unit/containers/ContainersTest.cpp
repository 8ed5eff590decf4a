/*
 * Unit tests for the small core containers and value types. They cover ObjectVector as an ordered,
 * bounds-checked list of pointers it does not own, and BoxedDouble and roundToInt rounding to
 * int32 with halves to even and clamping at the int32 limits. They also cover subList and
 * sortAscending on vectors of doubles, and Point rounding its coordinates to thousandths. Each
 * test stands alone; bubbleSorted only serves as the reference ordering for sortAscending when NaN
 * is present.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/BoxedDouble.h"
#include "core/ObjectVector.h"
#include "core/Point.h"

namespace vorlinde {
namespace {

TEST(ObjectVectorTest, KeepsOrderAndNeverOwnsItsElements) {
    auto first = std::make_unique<BoxedDouble>(1.0);
    auto second = std::make_unique<BoxedDouble>(2.0);
    auto third = std::make_unique<BoxedDouble>(3.0);
    {
        ObjectVector<BoxedDouble> list;
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(list.add(first.get()), 0);
        EXPECT_EQ(list.add(third.get()), 1);
        // Inserting at 1 shifts third from index 1 to index 2.
        list.insert(1, second.get());
        // Index 3 equals the current size, so insert appends there; the same pointer may appear
        // twice.
        list.insert(3, first.get());
        ASSERT_EQ(list.size(), 4);
        EXPECT_EQ(list.elementAt(0), first.get());
        EXPECT_EQ(list.elementAt(1), second.get());
        EXPECT_EQ(list.elementAt(2), third.get());
        EXPECT_EQ(list.elementAt(3), first.get());

        // Removing index 0 shifts every later element down by one, so second moves to the front.
        list.removeAt(0);
        EXPECT_EQ(list.size(), 3);
        EXPECT_EQ(list.elementAt(0), second.get());
        list.clear();
        EXPECT_TRUE(list.isEmpty());
    }
    // The list is gone; the objects it referred to are untouched.
    EXPECT_EQ(first->value, 1.0);
    // The values still read back after the list is destroyed, which shows the list deleted none of
    // the objects it held.
    EXPECT_EQ(second->value, 2.0);
    EXPECT_EQ(third->value, 3.0);
}

TEST(ObjectVectorTest, IndexOutsideTheListThrows) {
    BoxedDouble number(1.0);
    ObjectVector<BoxedDouble> list;
    EXPECT_THROW(list.elementAt(0), std::out_of_range);
    // On an empty list index 1 is past the size, while insert at exactly the size is allowed, so
    // valid insert positions run from 0 to size.
    EXPECT_THROW(list.insert(1, &number), std::out_of_range);
    EXPECT_THROW(list.insert(-1, &number), std::out_of_range);
    list.add(&number);
    EXPECT_THROW(list.elementAt(1), std::out_of_range);
    EXPECT_THROW(list.elementAt(-1), std::out_of_range);
    EXPECT_THROW(list.removeAt(1), std::out_of_range);
    // The failed calls changed nothing: only the one add counts.
    EXPECT_EQ(list.size(), 1);
}

TEST(BoxedDoubleTest, IntValueRoundsHalvesToEven) {
    // Exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, 0.5 -> 0), and anything off a
    // half goes to the nearest integer (2.5001 -> 3, -0.4 -> 0).
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
        {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {7.0, 7},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(BoxedDouble(value).intValue(), expected) << value;
    }
    // The int32 constructor stores its argument as a double in value.
    EXPECT_EQ(BoxedDouble(std::int32_t{-7}).value, -7.0);
}

TEST(BoxedDoubleTest, RoundToIntSaturatesInsteadOfOverflowing) {
    // Values beyond int32 clamp to its limits, infinity clamps to the maximum, and NaN gives 0.
    EXPECT_EQ(roundToInt(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(roundToInt(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(roundToInt(std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(roundToInt(std::nan("")), 0);
    // -2147483648.0 is exactly INT32_MIN, so it maps to the limit itself.
    EXPECT_EQ(roundToInt(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    // The half at the top of the range still goes to even: 2147483646.5 -> 2147483646.
    EXPECT_EQ(roundToInt(2147483646.5), 2147483646);
}

TEST(NumberListTest, SubListCopiesTheExistingIndexes) {
    const std::vector<double> values = {10, 11, 12, 13};
    // The end index is cut to the size: asking for 2..5 of four values yields indexes 2 and 3.
    EXPECT_EQ(subList(values, 2, 5), (std::vector<double>{12, 13}));
    EXPECT_EQ(subList(values, 3, 3), std::vector<double>{});
    // A begin after the end gives an empty list rather than an error, as does a begin past the
    // size.
    EXPECT_EQ(subList(values, 3, 1), std::vector<double>{});
    EXPECT_EQ(subList(values, 0, 4), values);
    EXPECT_EQ(subList(values, 7, 9), std::vector<double>{});

    std::vector<double> copy = subList(values, 0, 4);
    // Changing the result leaves the source alone, so subList returns a separate copy.
    copy[0] = 99;
    EXPECT_EQ(values[0], 10);
}

// The bubble sort exactly as the lists were sorted before: exchange on strictly smaller.
std::vector<double> bubbleSorted(std::vector<double> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each pass walks j down from the last index to i + 1 and carries the smallest remaining
        // value to position i. With strict < equal values, and any pair involving NaN, are never
        // swapped.
        for (std::size_t j = values.size() - 1; j > i; --j) {
            if (values[j] < values[j - 1]) {
                std::swap(values[j], values[j - 1]);
            }
        }
    }
    return values;
}

TEST(NumberListTest, SortAscendingKeepsEqualValuesInOrder) {
    std::vector<double> values = {3, 1, 2};
    sortAscending(values);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));

    // 0.0 and -0.0 compare equal, so they are never exchanged.
    std::vector<double> zeros = {0.0, -1.0, -0.0, 0.0};
    // -1.0 moves to the front while the three zeros keep their relative order: 0.0, -0.0, 0.0.
    sortAscending(zeros);
    ASSERT_EQ(zeros.size(), 4u);
    EXPECT_EQ(zeros[0], -1.0);
    EXPECT_FALSE(std::signbit(zeros[1]));
    EXPECT_TRUE(std::signbit(zeros[2]));
    EXPECT_FALSE(std::signbit(zeros[3]));

    std::vector<double> empty;
    sortAscending(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(NumberListTest, SortAscendingWithNaNMatchesTheBubbleSort) {
    const double nan = std::nan("");
    const std::vector<double> values = {5, nan, 3, 1, nan, 4, 2};
    std::vector<double> sorted = values;
    // Comparisons with NaN are always false, so where the values land depends on the exact swap
    // sequence; sortAscending must reproduce bubbleSorted's placement.
    sortAscending(sorted);
    const std::vector<double> expected = bubbleSorted(values);
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // NaN never equals NaN, so NaN positions are checked with isnan instead of EXPECT_EQ.
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(sorted[i])) << i;
        } else {
            EXPECT_EQ(sorted[i], expected[i]) << i;
        }
    }
}

TEST(PointTest, CoordinatesAreRoundedToThousandthsHalvesToEven) {
    struct Case {
        double x, y, expectedX, expectedY;
    };
    const std::vector<Case> cases = {
        {1.23456, 0.0625, 1.235, 0.062},   // 62.5 rounds to the even 62
        {0, 0.1875, 0, 0.188},             // 187.5 rounds to the even 188
        {-0.0625, -1.0005, -0.062, -1.0},  // -1000.5 (not exact in binary) rounds to -1000
        {12, 7, 12, 7},
        {0.0004, 0.0006, 0, 0.001},
    };
    for (const Case& c : cases) {
        const Point p(c.x, c.y);
        // EXPECT_DOUBLE_EQ allows a few units of last-place error, since thousandths such as 1.235
        // have no exact binary form.
        EXPECT_DOUBLE_EQ(p.x, c.expectedX) << c.x;
        EXPECT_DOUBLE_EQ(p.y, c.expectedY) << c.y;
    }
}

TEST(PointTest, DistanceAndCopy) {
    // The 3-4-5 triangle gives 5 in either direction, and identical points give 0.
    EXPECT_DOUBLE_EQ(Point(0, 0).distance(Point(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(Point(3, 4).distance(Point(0, 0)), 5.0);
    EXPECT_DOUBLE_EQ(Point(1, 1).distance(Point(1, 1)), 0.0);
    const Point original(1.5, 2.25);
    Point copy = original.getCopy();
    EXPECT_EQ(copy, original);
    // Changing the copy leaves original.x at 1.5, so getCopy returns an independent Point.
    copy.x = 9;
    EXPECT_EQ(original.x, 1.5);
}

}  // namespace
}  // namespace vorlinde
