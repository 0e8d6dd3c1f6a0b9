// The named group setters take a shortcut past the generic split and join; they must give
// exactly what set_packed_digit gives, negative values and wrapping included.
#include <gtest/gtest.h>

#include <climits>

#include "state/digits.h"

TEST(DigitSetters, NamedSettersEqualTheGenericOneOnEdgeValues) {
    const int values[] = {0,       1,       -1,      123456789,  -123456789,  999999,  -999999,
                          1000000, INT_MAX, INT_MIN, 2147000999, -2147000999, 50505050};
    const int digits[] = {0, 7, 99, 100, 999, 1000, -1, -999, 12345, INT_MAX, INT_MIN};
    for (int v : values) {
        for (int x : digits) {
            EXPECT_EQ(set_millions_part(v, x), set_packed_digit(v, 1000, 0, x, 3)) << v << " " << x;
            EXPECT_EQ(set_thousands_group(v, x), set_packed_digit(v, 1000, 1, x, 3)) << v << " " << x;
            EXPECT_EQ(set_units_group(v, x), set_packed_digit(v, 1000, 2, x, 3)) << v << " " << x;
            EXPECT_EQ(set_ten_thousands_pair(v, x), set_packed_digit(v, 100, 1, x, 4)) << v << " " << x;
            EXPECT_EQ(set_hundreds_pair(v, x), set_packed_digit(v, 100, 2, x, 4)) << v << " " << x;
            EXPECT_EQ(set_units_pair(v, x), set_packed_digit(v, 100, 3, x, 4)) << v << " " << x;
        }
    }
}
