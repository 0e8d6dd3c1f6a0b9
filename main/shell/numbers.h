// Small arithmetic helpers of the game rules. The digit-group helpers of packed fields
// live with the records in state/digits.h.
#pragma once

#include <cstdint>

#include "state/digits.h"

// ---------------------------------------------------------------- arithmetic helpers
// v brought within the int: a sum worked out in 64 bits, so that it cannot overflow on
// values from damaged files, goes back into an int field at its nearest end.
inline int clamp_to_int(int64_t v) {
    return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}
// 100 when part == whole; else the smallest i in 1..999 with whole x i >= 100 x part,
// 999 when there is none (so part 0 gives 1 and whole 0 with a positive part 999).
int ceil_percent(int part, int whole);
// 0 when n < 1; else GetRand(n), uniform 0..n inclusive.
int random_upto(int n);
// |x1 - x2| + |y1 - y2| (capped at the largest int).
int manhattan_distance(int x1, int y1, int x2, int y2);
// Steps of size step from `from` needed to reach or pass `to` (at least 1, at most 100;
// a step of 0 or a target out of reach gives 100).
int count_steps_between(int from, int step, int to);
// value x (i x 0.01), truncated, for the smallest i in 0..99 with part <= whole x i / 100;
// value itself when there is none. Sizes gauges in steps of one per cent, rounded up.
int scale_by_ratio(int value, int part, int whole);
