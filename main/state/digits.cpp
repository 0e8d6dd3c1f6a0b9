#include "state/digits.h"

#include <cstdint>

namespace {

bool valid_count(int count) { return count >= 2 && count <= 5; }

// base^exponent in 64 bits (exponent 0..4, |base| up to 10000: at most 10^16).
int64_t power_of(int base, int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= base;
    return p;
}

// Splits value into count groups (group 0 unreduced) in 64-bit arithmetic.
void split_groups(int value, int base, int count, int64_t groups[5]) {
    for (int k = 0; k < 5; ++k) groups[k] = 0;
    if (!valid_count(count) || base == 0) return;
    const int64_t v = value;
    groups[0] = v / power_of(base, count - 1);
    for (int k = 1; k < count; ++k) groups[k] = v / power_of(base, count - 1 - k) % base;
}

// Joins groups into a 32-bit value, wrapping modulo 2^32 instead of overflowing.
int join_groups(int base, int count, const int64_t groups[5]) {
    if (!valid_count(count)) return 0;
    uint64_t sum = 0;
    for (int k = 0; k < count; ++k) {
        sum += static_cast<uint64_t>(groups[k]) * static_cast<uint64_t>(power_of(base, count - 1 - k));
    }
    return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

int set_group(int value, int base, int k, int64_t digit, int count) {
    if (!valid_count(count) || k < 0 || k >= count || base == 0) return value;
    int64_t groups[5];
    split_groups(value, base, count, groups);
    groups[k] = digit;
    return join_groups(base, count, groups);
}

}  // namespace

int pack_digits(int count, int base, int d0, int d1, int d2, int d3, int d4) {
    const int64_t groups[5] = {d0, d1, d2, d3, d4};
    return join_groups(base, count, groups);
}

void unpack_digits(int value, int out[5], int base, int count) {
    int64_t groups[5];
    split_groups(value, base, count, groups);
    for (int k = 0; k < 5; ++k) out[k] = static_cast<int32_t>(static_cast<uint32_t>(groups[k]));
}

namespace digits_detail {

int get_packed_digit_split(int value, int base, int k, int count) {
    if (!valid_count(count) || k < 0 || k > 4 || k >= count) return 0;
    int64_t groups[5];
    split_groups(value, base, count, groups);
    return static_cast<int32_t>(static_cast<uint32_t>(groups[k]));
}

int set_packed_digit_split(int value, int base, int k, int digit, int count) {
    return set_group(value, base, k, digit, count);
}

}  // namespace digits_detail

int change_packed_digit(int value, int base, int k, int delta, int min, int max, int wrap, int count) {
    if (!valid_count(count) || k < 0 || k >= count || base == 0) return value;
    int64_t groups[5];
    split_groups(value, base, count, groups);
    int64_t n = groups[k] + delta;
    if (wrap == 0) {
        if (n < min) n = min;
        if (n > max) n = max;
    } else {
        if (n < min)
            n = max;
        else if (n > max)
            n = min;
    }
    groups[k] = n;
    return join_groups(base, count, groups);
}

namespace {

// v with one group (its current value `group`, worth `place` each) replaced by x: the groups
// always add up to v, so this is what joining the changed groups gives, wrapped the same way.
// The named setters run in every AI turn, so they skip the generic split and join.
int replace_group(int v, int64_t group, int64_t place, int x) {
    return static_cast<int32_t>(static_cast<uint32_t>(int64_t{v} + (int64_t{x} - group) * place));
}

}  // namespace

int set_millions_part(int v, int x) { return replace_group(v, v / 1000000, 1000000, x); }
int set_thousands_group(int v, int x) { return replace_group(v, v / 1000 % 1000, 1000, x); }
int set_units_group(int v, int x) { return replace_group(v, v % 1000, 1, x); }
int set_ten_thousands_pair(int v, int x) { return replace_group(v, v / 10000 % 100, 10000, x); }
int set_hundreds_pair(int v, int x) { return replace_group(v, v / 100 % 100, 100, x); }
int set_units_pair(int v, int x) { return replace_group(v, v % 100, 1, x); }

int pack_colour(int r, int g, int b) { return pack_digits(3, 1000, r, g, b); }
