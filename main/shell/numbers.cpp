#include "shell/numbers.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "kit.h"

int ceil_percent(int part, int whole) {
    if (part == whole) return 100;
    const int64_t target = static_cast<int64_t>(part) * 100;
    const int64_t w = whole;
    if (w > 0) {
        // smallest i >= 1 with w * i >= target
        int64_t i = target <= 0 ? 1 : (target + w - 1) / w;
        if (i < 1) i = 1;
        return i > 999 ? 999 : static_cast<int>(i);
    }
    // whole 0 or negative: w * i never grows with i, so only i = 1 can satisfy the test.
    return w >= target ? 1 : 999;
}

int random_upto(int n) {
    if (n < 1) return 0;
    return GetRand(n);
}

int manhattan_distance(int x1, int y1, int x2, int y2) {
    const int64_t d = std::llabs(static_cast<int64_t>(x1) - x2) + std::llabs(static_cast<int64_t>(y1) - y2);
    return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

int count_steps_between(int from, int step, int to) {
    const int64_t f = from, s = step, t = to;
    for (int64_t i = 1; i <= 100; ++i) {
        if (t > f) {
            if (f + i * s >= t) return static_cast<int>(i);
        } else {
            if (f - i * s <= t) return static_cast<int>(i);
        }
    }
    return 100;
}

int scale_by_ratio(int value, int part, int whole) {
    for (int i = 0; i <= 99; ++i) {
        // part <= whole * i / 100, compared exactly in integers
        if (static_cast<int64_t>(part) * 100 <= static_cast<int64_t>(whole) * i) {
            const double scaled = static_cast<double>(value) * (i * 0.01);
            return static_cast<int>(scaled);  // |scaled| <= |value|: always in range
        }
    }
    return value;
}
