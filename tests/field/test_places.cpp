// Values worked out from a place's rank.
#include <gtest/gtest.h>

#include <cstdint>

#include "field/model/places.h"

namespace {

// Runs a table of ranks through scaled_place_rank, expecting rank x per_rank + base exactly where
// it fits an int and the nearer int limit where it does not.
TEST(PlaceRank, ScaledRankStaysWithinAnIntForAnyRankAFileMayHold) {
    // INT32_MAX / 5 * 5 is 2147483645, the largest multiple of 5 that fits, so that row must come
    // out unclamped.
    struct Case {
        int rank, per_rank, base, expected;
    } cases[] = {
        {2, 5, 5, 15},
        {0, 5, 0, 0},
        {-1, 5, 5, 0},
        {10, 550, 2500, 8000},
        {INT32_MAX, 5, 5, INT32_MAX},
        {INT32_MAX / 5, 5, 0, INT32_MAX / 5 * 5},
        {INT32_MIN, 5, 0, INT32_MIN},
        {INT32_MIN, 5, 5, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaled_place_rank(c.rank, c.per_rank, c.base), c.expected) << c.rank << " x " << c.per_rank;
}

}  // namespace
