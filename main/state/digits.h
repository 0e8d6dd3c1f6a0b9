// Packed decimal fields: the digit groups every record accessor reads and writes.
//
// Most int fields of the game's tables hold several small numbers as decimal digit
// groups. A packed field of `count` groups (2..5) in `base` (10, 100, 1000, 10000)
// keeps group 0 as the most significant, UNREDUCED (it takes everything above the
// other groups), and group k (1..count-1) = v / base^(count-1-k) % base. Division
// truncates toward zero.
//
// The named accessors below are the one place where the common shapes are read and
// written; every subsystem uses them instead of writing the divisions out:
//
//   base 1000, 3 groups:  millions_part   thousands_group   units_group
//                         (v / 1000000)   (v / 1000 % 1000) (v % 1000)
//                         colours RRRGGGBBB: red = millions_part, green = thousands_group,
//                         blue = units_group.
//   base 100, 4 groups:   millions_part   ten_thousands_pair  hundreds_pair   units_pair
//                         (v / 1000000)   (v / 10000 % 100)   (v / 100 % 100) (v % 100)
//
// The setters return the value with one group replaced (the others unchanged); a group
// below the millions set beyond its range carries into the groups above, exactly as
// set_packed_digit does. All arithmetic is done in 64 bits and the result is returned
// as a 32-bit int (wrapping modulo 2^32), so no call can overflow.
#pragma once

// ---------------------------------------------------------------- generic helpers
// d0 x base^(count-1) + d1 x base^(count-2) + ... ; 0 for a count outside 2..5.
int pack_digits(int count, int base, int d0, int d1, int d2 = 0, int d3 = 0, int d4 = 0);
// out[0..count-1] receive the groups, the rest of the five entries 0; all five 0 for a
// count outside 2..5.
void unpack_digits(int value, int out[5], int base, int count);
// Group k of value; 0 for k outside 0..4 or a count outside 2..5 (and k >= count).
inline int get_packed_digit(int value, int base, int k, int count);
// value with group k replaced by digit.
inline int set_packed_digit(int value, int base, int k, int digit, int count);
// value with group k changed by delta and kept in min..max: wrap 0 clamps; wrap 1 turns
// a result below min into max and one above max into min.
int change_packed_digit(int value, int base, int k, int delta, int min, int max, int wrap, int count);

// ---------------------------------------------------------------- named groups
constexpr int millions_part(int v) { return v / 1000000; }
constexpr int thousands_group(int v) { return v / 1000 % 1000; }
constexpr int units_group(int v) { return v % 1000; }
constexpr int ten_thousands_pair(int v) { return v / 10000 % 100; }
constexpr int hundreds_pair(int v) { return v / 100 % 100; }
constexpr int units_pair(int v) { return v % 100; }

int set_millions_part(int v, int x);       // group 0 of base 1000 x 3
int set_thousands_group(int v, int x);     // group 1 of base 1000 x 3
int set_units_group(int v, int x);         // group 2 of base 1000 x 3
int set_ten_thousands_pair(int v, int x);  // group 1 of base 100 x 4
int set_hundreds_pair(int v, int x);       // group 2 of base 100 x 4
int set_units_pair(int v, int x);          // group 3 of base 100 x 4

// RRRGGGBBB colours.
constexpr int colour_red(int c) { return millions_part(c); }
constexpr int colour_green(int c) { return thousands_group(c); }
constexpr int colour_blue(int c) { return units_group(c); }
int pack_colour(int r, int g, int b);  // r x 1000000 + g x 1000 + b

// ---------------------------------------------------------------- inline bodies
// The two group accessors run for every tile, status and item flag a world tick reads, with
// the base and group fixed at the call: inline, the compiler turns the divisions into
// multiplications. They compute exactly what splitting every group and joining them again
// gives.
namespace digits_detail {

// The generic split-and-join forms, for a base below 1.
int get_packed_digit_split(int value, int base, int k, int count);
int set_packed_digit_split(int value, int base, int k, int digit, int count);

// base^exponent in 64 bits (exponent 0..4, |base| up to 10000: at most 10^16).
constexpr long long power_of(int base, int exponent) {
    long long p = 1;
    for (int i = 0; i < exponent; ++i) p *= base;
    return p;
}

}  // namespace digits_detail

inline int get_packed_digit(int value, int base, int k, int count) {
    if (count < 2 || count > 5 || k < 0 || k >= count || base == 0) return 0;
    if (base < 0) return digits_detail::get_packed_digit_split(value, base, k, count);
    const long long place = digits_detail::power_of(base, count - 1 - k);
    const long long quotient = static_cast<long long>(value) / place;
    const long long group = k == 0 ? quotient : quotient % base;
    return static_cast<int>(static_cast<unsigned>(group));
}

// With a positive base the groups times their places add up to value, so replacing group k
// adds (digit - group) x place; the sum wraps modulo 2^32 as the join does.
inline int set_packed_digit(int value, int base, int k, int digit, int count) {
    if (count < 2 || count > 5 || k < 0 || k >= count || base == 0) return value;
    if (base < 0) return digits_detail::set_packed_digit_split(value, base, k, digit, count);
    const long long place = digits_detail::power_of(base, count - 1 - k);
    const long long quotient = static_cast<long long>(value) / place;
    const long long group = k == 0 ? quotient : quotient % base;
    const unsigned long long change = (static_cast<unsigned long long>(static_cast<long long>(digit)) -
                                       static_cast<unsigned long long>(group)) *
                                      static_cast<unsigned long long>(place);
    return static_cast<int>(
        static_cast<unsigned>(static_cast<unsigned long long>(static_cast<long long>(value)) + change));
}
