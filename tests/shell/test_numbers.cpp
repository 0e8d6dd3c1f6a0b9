// Packed digit groups and the small arithmetic helpers.
#include <gtest/gtest.h>

#include <climits>

#include "kit_headless.h"
#include "shell/numbers.h"
#include "state/digits.h"

// Pins the number helpers to literal results, from packed digit groups to rounding, clamping and
// random draws. The packed-digit tests first fix known values, then run the inline accessors
// against the split-and-join versions over a grid of bases, counts, values and digits. The
// arithmetic tests concentrate on zero, negative and end-of-int arguments, where a plain int
// calculation would overflow or divide by zero. Most checks are pure calls; the random one depends
// on the headless kit, which has to be reset before draws are queued.
TEST(NumbersPackedDigits, GetGroupsKeepGroupZeroUnreduced) {
    struct Case {
        int value, base, k, count, expect;
    };
    // Groups count from the left, so k 0 is the most significant. With base 1000 and count 2,
    // 5012345 splits into 5012 and 345: group 0 is the plain quotient 5012345 / 1000, while later
    // groups are also reduced modulo the base.
    const Case cases[] = {
        {12345678, 100, 0, 4, 12},
        {12345678, 100, 1, 4, 34},
        {12345678, 100, 3, 4, 78},
        {5012345, 1000, 0, 2, 5012},
        {5012345, 1000, 1, 2, 345},
        {2147483647, 1000, 0, 3, 2147},  // group 0 larger than the base
        {98765, 10, 4, 5, 5},
        {98765, 10, 0, 5, 9},
        {123456789, 10000, 0, 2, 12345},
        {123456789, 10000, 1, 2, 6789},
        {12345678, 100, 5, 4, 0},
        {12345678, 100, -1, 4, 0},  // k outside 0..4
        {12345678, 100, 0, 6, 0},
        {12345678, 100, 0, 1, 0},  // count outside 2..5
        {1234, 10000, 0, 5, 0},    // base^4 = 10^16 must not overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_packed_digit(c.value, c.base, c.k, c.count), c.expect)
            << c.value << " base " << c.base << " k " << c.k << " count " << c.count;
    }
}

TEST(NumbersPackedDigits, SetChangePackAndUnpack) {
    // set: one group replaced, a group set beyond its base carries upward
    EXPECT_EQ(set_packed_digit(155155155, 1000, 1, 0, 3), 155000155);
    // The groups are 1, 2, 3 and the last becomes 1500, so 1000000 + 2000 + 1500 = 1003500: the
    // surplus thousand moves the middle group from 2 to 3.
    EXPECT_EQ(set_packed_digit(1002003, 1000, 2, 1500, 3), 1003500);
    // 2500 * 1000000 + 2003 is above INT_MAX, so the result is that sum modulo 2^32. The expected
    // value is worked out in 64 bits to keep the test itself from overflowing.
    EXPECT_EQ(set_packed_digit(1002003, 1000, 0, 2500, 3),
              static_cast<int>(2500002003LL - 4294967296LL));  // wraps, no UB
    // change: clamp and wrap
    EXPECT_EQ(change_packed_digit(10203, 100, 2, 5, 0, 5, 0, 3), 10205);
    // The last group is 3 and the limits are 0 and 5. 3 + 5 = 8 stops at 5 when clamped, but with
    // the wrap flag it jumps to the opposite limit, 0; it is not taken modulo 6, which would give
    // 2.
    EXPECT_EQ(change_packed_digit(10203, 100, 2, 5, 0, 5, 1, 3), 10200);
    EXPECT_EQ(change_packed_digit(10203, 100, 2, -5, 0, 5, 1, 3), 10205);
    EXPECT_EQ(change_packed_digit(10203, 100, 2, -5, 0, 5, 0, 3), 10200);
    // unpack and pack
    int out[5] = {9, 9, 9, 9, 9};
    // The nines show that entries beyond the count are cleared too: a count of 3 still writes all
    // five ints.
    unpack_digits(987654321, out, 1000, 3);
    EXPECT_EQ(out[0], 987);
    EXPECT_EQ(out[1], 654);
    EXPECT_EQ(out[2], 321);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 0);
    // A count outside 2..5 zeroes the whole output instead of leaving the previous groups in it.
    unpack_digits(987654321, out, 1000, 7);
    for (int v : out) EXPECT_EQ(v, 0);
    EXPECT_EQ(pack_digits(6, 10, 1, 2, 3, 4, 5), 0);
    // 26, 3, 5, 14 in base 100 gives 26030514, the same layout as the date stamps in the profile.
    EXPECT_EQ(pack_digits(4, 100, 26, 3, 5, 14), 26030514);
    EXPECT_EQ(pack_digits(5, 10, 9, 8, 7, 6, 5), 98765);
}

TEST(NumbersPackedDigits, NamedGroupsMatchTheGenericHelpers) {
    // The same number is read two ways: as 123|456|789 in thousands, and with its lower digits in
    // pairs as 45|67|89. Setting a pair must leave the digits above it alone, so clearing 45 gives
    // 123006789.
    const int v = 123456789;
    EXPECT_EQ(millions_part(v), 123);
    EXPECT_EQ(thousands_group(v), 456);
    EXPECT_EQ(units_group(v), 789);
    EXPECT_EQ(ten_thousands_pair(v), 45);
    EXPECT_EQ(hundreds_pair(v), 67);
    EXPECT_EQ(units_pair(v), 89);
    EXPECT_EQ(set_millions_part(v, 7), 7456789);
    EXPECT_EQ(set_thousands_group(v, 1), 123001789);
    EXPECT_EQ(set_units_group(v, 0), 123456000);
    EXPECT_EQ(set_ten_thousands_pair(v, 0), 123006789);
    EXPECT_EQ(set_hundreds_pair(v, 1), 123450189);
    EXPECT_EQ(set_units_pair(v, 100), 123456800);  // carries into the hundreds pair
    EXPECT_EQ(pack_colour(155, 155, 155), 155155155);
    EXPECT_EQ(colour_green(5005255), 5);
}

// The inline accessors take a shortcut (one division, one multiply-add); they must give what
// splitting every group and joining them again gives, negative values and carries included.
TEST(NumbersPackedDigits, InlineAccessorsMatchSplitAndJoin) {
    const int values[] = {0,       1,         -1,        999,       -1000,
                          1002003, -987654,   123456789, -12345678, 2147483647,
                          INT_MIN, 155155155, 99999999,  -99999999, 1999999999};
    // Digits below zero, at or above the base and at both ends of int are included on purpose,
    // since carries, borrows and wrapping are where the shortcut could part from the full join.
    const int digits[] = {0, 1, 7, 99, 100, 999, 1500, -3, 2500, 2147483647, INT_MIN};
    // The grid makes 4 bases * 14 count and group pairs * 15 values = 840 reads, each followed by
    // 11 writes. Base 10000 with count 5 has a top weight of 10^16, which does not fit an int.
    for (int base : {10, 100, 1000, 10000})
        for (int count = 2; count <= 5; ++count)
            for (int k = 0; k < count; ++k)
                for (int value : values) {
                    EXPECT_EQ(get_packed_digit(value, base, k, count),
                              digits_detail::get_packed_digit_split(value, base, k, count))
                        << value << " base " << base << " k " << k << " count " << count;
                    for (int digit : digits)
                        EXPECT_EQ(set_packed_digit(value, base, k, digit, count),
                                  digits_detail::set_packed_digit_split(value, base, k, digit, count))
                            << value << " base " << base << " k " << k << " count " << count << " digit "
                            << digit;
                }
}

TEST(NumbersArithmetic, CeilPercentEdges) {
    struct Case {
        int part, whole, expect;
    };
    // Results round up and stay within 1..999: 1/3 is 33.3 and gives 34, 0/10 is raised to 1, and
    // 20/1 is cut from 2000 to 999. A whole of zero is decided by the part: 100 for zero, 999 for
    // a positive part and 1 for a negative one.
    const Case cases[] = {
        {50, 50, 100}, {1, 3, 34},    {0, 10, 1},     {5, 0, 999},       {20, 1, 999},
        {0, 0, 100},   {99, 100, 99}, {100, 200, 50}, {INT_MAX, 1, 999}, {INT_MAX, INT_MAX - 1, 101},
        {-5, 0, 1},    {3, -1, 999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ceil_percent(c.part, c.whole), c.expect) << c.part << "/" << c.whole;
}

TEST(NumbersArithmetic, StepsScaleDistanceAndRandom) {
    // 25 needs the steps 10, 20 and 30, hence 3. Starting on the target still counts as 1, and a
    // step of zero or less gives 100 instead of dividing by it.
    EXPECT_EQ(count_steps_between(0, 10, 25), 3);
    EXPECT_EQ(count_steps_between(100, 10, 100), 1);
    EXPECT_EQ(count_steps_between(0, 0, 5), 100);
    EXPECT_EQ(count_steps_between(50, 10, 0), 5);
    EXPECT_EQ(count_steps_between(0, -1, 5), 100);
    // The distance is 4294967295 and two steps cover 4294967294, so one unit is left over and a
    // third step is needed.
    EXPECT_EQ(count_steps_between(INT_MIN, INT_MAX, INT_MAX), 3);  // no overflow

    EXPECT_EQ(scale_by_ratio(200, 0, 100), 0);
    EXPECT_EQ(scale_by_ratio(200, 50, 100), 100);
    EXPECT_EQ(scale_by_ratio(200, 100, 100), 200);
    // 1/3 rounds up to 34 percent, and 34 percent of 200 is 68; a direct 200 * 1 / 3 would give
    // 66.
    EXPECT_EQ(scale_by_ratio(200, 1, 3), 68);
    EXPECT_EQ(scale_by_ratio(200, 5, 0), 200);              // no i fits
    EXPECT_EQ(scale_by_ratio(200, INT_MAX, INT_MAX), 200);  // no overflow in the test
    EXPECT_EQ(scale_by_ratio(INT_MAX, 1, 2), INT_MAX / 2);

    EXPECT_EQ(manhattan_distance(0, 0, 3, -4), 7);
    // The true distance, 4294967295, does not fit an int, so the result stops at INT_MAX.
    EXPECT_EQ(manhattan_distance(INT_MIN, 0, INT_MAX, 0), INT_MAX);

    headless::reset();
    EXPECT_EQ(random_upto(0), 0);
    EXPECT_EQ(random_upto(-3), 0);
    // Queuing the draw makes the upper bound certain to appear, which proves that the range
    // includes its argument. The loop below can only show that nothing falls outside it.
    headless::queue_rand(1);
    EXPECT_EQ(random_upto(1), 1);
    for (int i = 0; i < 50; ++i) {
        const int r = random_upto(1);
        EXPECT_TRUE(r == 0 || r == 1);
    }
}

TEST(NumbersArithmetic, ClampToIntKeepsIntsAndStopsAtTheEnds) {
    struct Case {
        int64_t in;
        int expect;
    };
    // The braces widen INT_MAX and INT_MIN before the 1 is added or taken away; in plain int those
    // two rows would overflow before the call.
    const Case cases[] = {
        {0, 0},
        {-1, -1},
        {INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN},
        {int64_t{INT_MAX} + 1, INT_MAX},
        {int64_t{INT_MIN} - 1, INT_MIN},
        {INT64_MAX, INT_MAX},
        {INT64_MIN, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(clamp_to_int(c.in), c.expect) << c.in;
}
