/*
 * Rolls random properties onto one row of the global item table, steered by a quality number. A
 * roller finds the row, checks that the item's kind may carry the property, passes a chance test
 * and then changes the item's packed fields in place, often by a short random walk held near the
 * item type's own value. The composite rollers near the end run these in sequence for weapons,
 * armour and accessories; food has a roller of its own. Their order matters, because the extra
 * effect and the art read the element rolled before them, and the art also reads the first trait.
 */
#include "items/property_rolls.h"

#include <algorithm>
#include <cstdint>

#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/master.h"

namespace {

constexpr int GROUP_MAX = 999;  // a three-digit group
// A walk goes on while GetRand(range) <= 10 * q, so a range of 200 makes every further step
// certain from q = 20 on, and SHORT_RANGE does so from q = 15. The step limit is then what ends
// the walk.
constexpr int WALK_RANGE = 200;
constexpr int WALK_STEPS = 10;
constexpr int SHORT_RANGE = 150;      // the walks of extra effects, block, guard and food
// Also sizes the candidate arrays below: rows 1..399 give at most 399 entries, so the arrays
// cannot overflow. Both master tables must have at least this row.
constexpr int LAST_MASTER_ROW = 399;  // traits and arts that may be rolled onto items
constexpr int RESIST_KIND_MAX = 15;
constexpr int RESIST_SLOTS = 3;
// The draw GetRand(2599) / 100 + 1 in roll_extra_effect yields 1..26 and has to change together
// with this bound.
constexpr int EXTRA_EFFECT_KIND_MAX = 26;

// ---------------------------------------------------------------- small helpers

int clamp_int(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// q - rarity + offset, the step count of a walk before its clamp, in 64 bits: an item type's
// rarity from a damaged data file can lie near the int's ends.
int quality_less_rarity(int q, int rarity, int offset) { return clamp_to_int(int64_t{q} - rarity + offset); }

// Lower bound first, then the upper one: a range whose upper bound lies below
// its lower bound gives the upper bound.
int clamp_walk(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

int cap_group(int v) { return clamp_int(v, 0, GROUP_MAX); }

// Three-digit groups: 0 the millions, 1 the thousands, 2 the units.
int get_group(int value, int group) {
    switch (group) {
        case 0: return millions_part(value);
        case 1: return thousands_group(value);
        default: return units_group(value);
    }
}
// Writes one group and leaves the other two as they are. The cap to 0..999 keeps a walk that ended
// below zero or above three digits from spilling into the neighbouring group.
int put_group(int value, int group, int x) {
    x = cap_group(x);
    switch (group) {
        case 0: return set_millions_part(value, x);
        case 1: return set_thousands_group(value, x);
        default: return set_units_group(value, x);
    }
}

// Base 100 pairs: 0 the millions, 1 the ten-thousands, 2 the hundreds, 3 the units.
int get_pair(int value, int pair) {
    switch (pair) {
        case 0: return millions_part(value);
        case 1: return ten_thousands_pair(value);
        case 2: return hundreds_pair(value);
        default: return units_pair(value);
    }
}
// Only the top part may hold three digits; the lower pairs are capped at 99 so that they cannot
// carry into the next pair.
int put_pair(int value, int pair, int x) {
    switch (pair) {
        case 0: return set_millions_part(value, clamp_int(x, 0, GROUP_MAX));
        case 1: return set_ten_thousands_pair(value, clamp_int(x, 0, 99));
        case 2: return set_hundreds_pair(value, clamp_int(x, 0, 99));
        default: return set_units_pair(value, clamp_int(x, 0, 99));
    }
}

// The rollers return quietly on null, so a row number that is not a valid item changes nothing.
ItemRecord* rolled_item(int item) { return is_item_row(item) ? &g_items[item] : nullptr; }

const ItemTypeRecord& type_of(const ItemRecord& it) { return item_type_or_empty(it.type); }

// A quality from a damaged level is held within +-500,000,000: every chance it feeds is
// decided long before that, and the sums on its step stay within an int.
int quality_step(int quality) { return std::clamp(quality, -500000000, 500000000) / 5; }

// The item classes of the chance table.
enum RollClass { CLASS_HAND, CLASS_ARMOUR, CLASS_ACCESSORY, CLASS_OTHER };

// CLASS_OTHER is the refusal: the equipment rollers leave an item of that class untouched.
RollClass roll_class(int kind) {
    if (is_hand_item_kind(kind)) return CLASS_HAND;
    if (kind == ITEM_KIND_ARMOUR) return CLASS_ARMOUR;
    if (kind == ITEM_KIND_ACCESSORY) return CLASS_ACCESSORY;
    return CLASS_OTHER;
}

bool is_bow_or_gun(int kind) { return kind == ITEM_KIND_BOW || kind == ITEM_KIND_GUN; }

// The common upper bound of the attack and defence walks: max(x x 130 / 100, x + 30),
// and 50 for a group the type leaves at 0 when zero_gives_50.
int raised_bound(int x, bool zero_gives_50) {
    if (zero_gives_50 && x == 0) return 50;
    // The two terms meet at x = 100, where both give 130. Below that the flat +30 wins (40 gives
    // 70, not 52), above it the percentage does (200 gives 260, not 230).
    return std::max(x * 130 / 100, x + 30);
}

// One simple walk of a three-digit group of int `field`.
struct GroupWalk {
    // Must be the position of a 32-bit field counted from the start of the record, as in the INT_
    // constants below.
    int field;  // int index of ItemRecord
    int group;
    int down;
    int up;
    int steps;
    int lo;
    int hi;
};

// Treats the record as a plain array of 32-bit ints, with no bounds check. Adding, removing or
// resizing a field before an index used here silently redirects the rolls to another field.
int& item_int(ItemRecord& it, int index) { return reinterpret_cast<int32_t*>(&it)[index]; }
int type_int(const ItemTypeRecord& t, int index) { return reinterpret_cast<const int32_t*>(&t)[index]; }

// The walk starts from the item's present value, while callers take lo and hi from the item type.
// Rolling the same item again therefore moves it on from where it stands, yet never out of the
// band around its type.
void walk_group(ItemRecord& it, const GroupWalk& w, int q) {
    int& field = item_int(it, w.field);
    int v = walk_value(get_group(field, w.group), w.down, w.up, WALK_RANGE, w.steps, q);
    field = put_group(field, w.group, clamp_walk(v, w.lo, w.hi));
}

// Positions in ItemRecord for item_int; they have to follow the layout of that struct.
constexpr int INT_ATTACK = 5;
constexpr int INT_DEFENCE = 6;
constexpr int INT_WEIGHT = 9;

}  // namespace

// ---------------------------------------------------------------- the engine

int roll_chance(int bonus, int range, int weight, int quality) {
    // An index outside the bonus table counts as a bonus of 0. The 64-bit type keeps the sum and
    // product below from overflowing.
    int64_t b = bonus >= 0 && bonus < ROLL_BONUS_COUNT ? g_roll_bonuses[bonus] : 0;
    // Weight is the threshold at bonus 0 and quality 0, and each point of either adds one percent
    // of it. With range 256 and weight 102 that is 102 of the 257 values GetRand can return, about
    // 40%; quality 50 raises the threshold to 153, about 60%.
    int64_t threshold = (b + quality + 100) * weight / 100;
    return GetRand(range) < threshold ? 1 : 0;
}

// Random walk: each step goes down by 0..down or up by 0..up with nearly even odds, so an up
// larger than down makes it drift upward. The first step is always taken, even at zero or negative
// q. At q = 10 and range 200 each further step has about a one in two chance, up to limit steps.
// No bounds are applied here beyond those of an int; callers clamp the result.
int walk_value(int start, int down, int up, int range, int limit, int q) {
    int64_t v = start;
    int steps = 0;
    const int64_t keep_going = int64_t{10} * q;
    do {
        if (GetRand(512) <= 256) {
            if (down >= 1) v -= GetRand(down);
        } else {
            if (up >= 1) v += GetRand(up);
        }
        ++steps;
    } while (GetRand(range) <= keep_going && steps < limit);
    return clamp_to_int(v);
}

// ---------------------------------------------------------------- simple walks

void roll_weapon_attack(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it || roll_class(it->kind) != CLASS_HAND) return;
    if (!roll_chance(ROLL_BONUS_ATTACK, 256, 102, quality)) return;
    const int q = quality_step(quality);
    const int x = millions_part(type_of(*it).attack);
    // The largest upward step grows with quality and shrinks with rarity: q = 4 and rarity 3 give
    // 4 - 3 + 8 = 9, while rarity 7 gives 5. For a type attack of 40 the result stays within
    // 20..70.
    walk_group(*it,
               {INT_ATTACK, 0, 8, clamp_int(quality_less_rarity(q, it->rarity, 8), 5, 11), WALK_STEPS,
                std::max(x / 2, 0), raised_bound(x, false)},
               q);
}

void roll_critical(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it || roll_class(it->kind) != CLASS_HAND) return;
    if (!roll_chance(ROLL_BONUS_CRITICAL, 512, 204, quality)) return;
    const int q = quality_step(quality);
    // Unlike attack, the bounds are fixed at 0..50 and do not depend on the item type.
    walk_group(*it,
               {INT_ATTACK, 1, 4, clamp_int(quality_less_rarity(q, it->rarity, 5), 3, 8), WALK_STEPS, 0, 50},
               q);
}

void roll_magic_attack(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    // Taken from the item as it is now, not from its type, so an earlier roll changes the weight
    // used next time.
    const bool zero = units_group(it->attack) == 0;
    int range = 0, weight = 0;
    switch (roll_class(it->kind)) {
        // A hand item without magic attack is twice as likely to be rolled as one that has it
        // (about 40% against 20% at no bonus and quality 0). For armour and accessories it is the
        // other way round, so there an existing value tends to grow and a new one is rarer.
        case CLASS_HAND: range = 320, weight = zero ? 128 : 64; break;
        case CLASS_ARMOUR: range = 520, weight = zero ? 104 : 208; break;
        case CLASS_ACCESSORY: range = 520, weight = zero ? 78 : 156; break;
        default: return;
    }
    if (!roll_chance(ROLL_BONUS_MAGIC_ATTACK, range, weight, quality)) return;
    const int q = quality_step(quality);
    const int x = units_group(type_of(*it).attack);
    // A type with no magic attack gives the bounds 0..50, so the property can appear on an item
    // whose type lacks it.
    walk_group(*it,
               {INT_ATTACK, 2, 7, clamp_int(quality_less_rarity(q, it->rarity, 7), 4, 10), WALK_STEPS,
                std::max(x / 2, 0), raised_bound(x, true)},
               q);
}

void roll_physical_defence(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const bool zero = millions_part(it->defence) == 0;
    int range = 0, weight = 0;
    switch (roll_class(it->kind)) {
        case CLASS_HAND:
            range = 2048;
            // Shields get twice the weight of weapons: 1638 of 2049, about 80%, when they already
            // have defence, against about 40% for a weapon.
            if (it->kind == ITEM_KIND_SHIELD)
                weight = zero ? 818 : 1638;
            else
                weight = zero ? 409 : 819;
            break;
        case CLASS_ARMOUR: range = 128, weight = 51; break;
        case CLASS_ACCESSORY: range = 128, weight = zero ? 25 : 51; break;
        default: return;
    }
    if (!roll_chance(ROLL_BONUS_PHYSICAL_DEFENCE, range, weight, quality)) return;
    const int q = quality_step(quality);
    const int x = millions_part(type_of(*it).defence);
    // Works as in roll_weapon_attack, with smaller steps and with the 0..50 band for a type that
    // has no defence.
    walk_group(*it,
               {INT_DEFENCE, 0, 6, clamp_int(quality_less_rarity(q, it->rarity, 6), 3, 9), WALK_STEPS,
                std::max(x / 2, 0), raised_bound(x, true)},
               q);
}

void roll_magic_defence(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const bool zero = thousands_group(it->defence) == 0;
    int range = 0, weight = 0;
    switch (roll_class(it->kind)) {
        case CLASS_HAND:
            range = 3000;
            if (it->kind == ITEM_KIND_SHIELD)
                weight = zero ? 1200 : 2400;
            else
                weight = zero ? 600 : 1200;
            break;
        case CLASS_ARMOUR:
        case CLASS_ACCESSORY: range = 256, weight = zero ? 51 : 102; break;
        default: return;
    }
    if (!roll_chance(ROLL_BONUS_MAGIC_DEFENCE, range, weight, quality)) return;
    const int q = quality_step(quality);
    const int x = thousands_group(type_of(*it).defence);
    // Magic defence moves by the smallest steps of the attack and defence walks: at most 4 down
    // and 2..7 up.
    walk_group(*it,
               {INT_DEFENCE, 1, 4, clamp_int(quality_less_rarity(q, it->rarity, 4), 2, 7), WALK_STEPS,
                std::max(x / 2, 0), raised_bound(x, true)},
               q);
}

void roll_weight(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const RollClass c = roll_class(it->kind);
    if (c == CLASS_OTHER) return;
    // Weight has no bonus entry of its own here. A change to the resistance or magic attack entry
    // of the bonus table also shifts how often weight is rolled.
    const int bonus = c == CLASS_HAND ? ROLL_BONUS_RESISTANCES : ROLL_BONUS_MAGIC_ATTACK;
    if (!roll_chance(bonus, 1024, 409, quality)) return;
    const int q = quality_step(quality);
    const int x = millions_part(type_of(*it).weight_hands);
    // Equal steps up and down and a limit of 5 keep the weight close to where it was. A type
    // weight of 0 gives the bounds 1..0, and as clamp_walk lets the upper bound win, the item ends
    // at 0.
    walk_group(*it, {INT_WEIGHT, 0, 2, 2, 5, std::max(x / 2, 1), 3 * x}, q);
}

void roll_durability(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const RollClass c = roll_class(it->kind);
    if (c == CLASS_OTHER) return;
    if (!roll_chance(ROLL_BONUS_DURABILITY, 256, c == CLASS_ACCESSORY ? 102 : 128, quality)) return;
    const int q = quality_step(quality);
    const int x = millions_part(type_of(*it).durability);
    int v = walk_value(millions_part(it->durability), 6,
                       clamp_int(quality_less_rarity(q, it->rarity, 6), 3, 9), WALK_RANGE, WALK_STEPS, q);
    // The cap of 200 holds whatever the type says: a type value of 500 gives a lower bound of 250,
    // and the result is still 200.
    v = clamp_walk(v, std::max(x / 2, 0), 200);
    // The same value goes into both groups, so they are equal after a successful roll whatever
    // they held before.
    it->durability = put_group(put_group(it->durability, 0, v), 1, v);
}

// ---------------------------------------------------------------- resistances

int pick_resistance_kind(int tries) {
    // Acceptance weights out of 10241, indexed by kind; entry 0 only pads the table, since the
    // draw below starts at 1.
    static constexpr int WEIGHTS[RESIST_KIND_MAX + 1] = {0,    64,   1024, 1024, 2048, 512,  3074, 3074,
                                                         2048, 2048, 2048, 2048, 1024, 2048, 1024, 512};
    for (int i = 0; i < tries; ++i) {
        // Each try picks a kind evenly from 1..15 and then accepts it by weight, so kind 6 passes
        // about 30% of the time and kind 1 about 0.6%. The caller passes q as the number of tries;
        // at q of 0 or less the loop does not run and the answer is 0, no kind.
        int k = GetRand(1499) / 100 + 1;
        if (GetRand(10240) < WEIGHTS[k]) return k;
    }
    return 0;
}

void roll_resistances(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const RollClass c = roll_class(it->kind);
    if (c == CLASS_OTHER) return;
    if (!roll_chance(ROLL_BONUS_RESISTANCES, 1024, c == CLASS_ACCESSORY ? 256 : 153, quality)) return;
    const int q = quality_step(quality);
    const ItemTypeRecord& t = type_of(*it);

    // The present kinds, packed; a code outside 1..15 counts as none. Each
    // starts from the type's value in the position it came from.
    int kinds[RESIST_SLOTS] = {};
    int values[RESIST_SLOTS] = {};
    int count = 0;
    for (int slot = 0; slot < RESIST_SLOTS; ++slot) {
        const int k = get_group(it->resist_kinds, slot);
        if (k < 1 || k > RESIST_KIND_MAX) continue;
        kinds[count] = k;
        // Values restart from the type, so repeated rolls do not pile up. Reading by slot while
        // writing by count keeps kind and value paired when an empty slot before them is closed
        // up.
        values[count] = get_group(t.resist_values, slot);
        ++count;
    }
    for (int attempt = 0; attempt < 8 && count < RESIST_SLOTS; ++attempt) {
        // Each kind already present makes another one harder, and quality makes it easier. At q =
        // 10 the draw must exceed 66 with no kind (62 of 129 values) but 92 with two kinds (36 of
        // 129).
        if (GetRand(128) <= 13 * count + 96 - 3 * q) continue;
        const int k = pick_resistance_kind(q);
        // A kind may stand on an item only once, so a repeated pick just uses up the attempt.
        if (k == 0 || std::find(kinds, kinds + count, k) != kinds + count) continue;
        // A last gate of about 10%, or 3% for RESIST_ALL.
        if (GetRand(1000) < (k == RESIST_ALL ? 30 : 100)) {
            kinds[count] = k;
            values[count] = 0;
            ++count;
        }
    }
    int packed_kinds = 0, packed_values = 0;
    for (int i = 0; i < count; ++i) {
        int v = values[i];
        int steps = 0;
        do {
            // This walk only goes up, by 0..10 a step, and can continue even at q = 0 because of
            // the added 50.
            v += GetRand(10);
            ++steps;
        } while (GetRand(300) <= 10 * q + 50 && steps < WALK_STEPS);
        // Values outside 10..80 are drawn again near the edge instead of being cut to it: a low
        // one becomes 5..15 and a high one 80..100.
        if (v < 10) v = 5 + GetRand(10);
        if (v > 80) v = 80 + GetRand(20);
        packed_kinds = put_group(packed_kinds, i, kinds[i]);
        packed_values = put_group(packed_values, i, v);
    }
    it->resist_kinds = packed_kinds;
    it->resist_values = packed_values;
}

// ---------------------------------------------------------------- stat bonuses

void roll_stat_bonuses(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const RollClass c = roll_class(it->kind);
    if (c == CLASS_OTHER) return;
    if (!roll_chance(ROLL_BONUS_STATS, 1024, c == CLASS_ACCESSORY ? 256 : 153, quality)) return;
    const int q = quality_step(quality);
    const ItemTypeRecord& t = type_of(*it);
    // The twelve bonuses must be consecutive ints starting at the same index in ItemRecord and
    // ItemTypeRecord, in the order of the STEP table.
    constexpr int FIRST_BONUS = 10;
    constexpr int BONUS_COUNT = 12;
    // HP, MP, ST, Str, Vit, Dex, Agi, Mag, Cha, AP, Int, Com.
    static constexpr int STEP[BONUS_COUNT] = {25, 10, 10, 1, 1, 1, 1, 1, 1, 10, 1, 1};
    // Once the chance test passes, the earlier bonuses are dropped and the type's are restored, so
    // a new roll replaces the previous one and does not add to it.
    for (int i = 0; i < BONUS_COUNT; ++i) item_int(*it, FIRST_BONUS + i) = type_int(t, FIRST_BONUS + i);
    int steps = 0;
    do {
        // At q = 10 a step takes effect with a chance of 200 in 501; otherwise it is used up
        // without changing a stat.
        if (GetRand(500) < 10 * q + 100) {
            const int s = GetRand(1199) / 100;
            int step = STEP[s];
            // Both tests must pass, which doubles about 3% of the steps.
            if (GetRand(1024) <= 255 && GetRand(800) < 100) step *= 2;
            int& bonus = item_int(*it, FIRST_BONUS + s);
            // About one step in five is a loss, so a bonus can fall below the type's value and
            // below zero.
            const int64_t v = int64_t{bonus} + (GetRand(1000) > 799 ? -step : step);
            bonus = clamp_to_int(v);
        }
        ++steps;
    } while (GetRand(200) <= 10 * q && steps < WALK_STEPS);
}

// ---------------------------------------------------------------- element and attack types

void roll_attack_types(int item, int quality, int reset) {
    ItemRecord* it = rolled_item(item);
    if (!it || roll_class(it->kind) == CLASS_OTHER) return;
    if (!roll_chance(ROLL_BONUS_ATTACK_TYPES, 512, 102, quality)) return;
    const int q = quality_step(quality);

    // An element already present is kept; only an item without one can gain one here.
    if (millions_part(it->attack_types) == 0) {
        auto draw_element = [](int range) {
            // Five tries at an even pick of six elements: the first four are accepted about 10% of
            // the time, the last two about 1%. Returns 1..6, or 0 when no try succeeds.
            for (int i = 0; i < 5; ++i) {
                const int e = GetRand(599) / 100;
                if (GetRand(range) < (e <= 3 ? 1000 : 100)) return e + 1;
            }
            return 0;
        };
        int element = draw_element(10000);
        // A second element needs q of at least 8, where 12 of the 65 values pass.
        if (element > 0 && q >= 8 && GetRand(64) < 5 * q - 28) {
            const int second = draw_element(15000);
            // Two elements are packed as two decimal digits, first one in front: 3 followed by 5
            // becomes 35. roll_item_art relies on this when it takes the first digit.
            if (second > 0) element = element * 10 + second;
        }
        it->attack_types = put_pair(it->attack_types, 0, element);
    }

    // Reset mode is the more generous one: at q = 10 the chance is 1500 in 4097 against 1200 for
    // the other modes.
    const int64_t chance = reset == 1 ? (int64_t{2500} * q + 125000) / 100 : int64_t{20} * q + 1000;
    for (int pair = 1; pair <= 3; ++pair) {
        const int share = get_pair(it->attack_types, pair);
        // A share of zero stays zero, so the roll changes the strength of attack types the item
        // has but never adds one.
        if (share <= 0) continue;
        if (GetRand(4096) >= chance) continue;
        const int v = walk_value(share, 2, 3, WALK_RANGE, WALK_STEPS, q);
        it->attack_types = put_pair(it->attack_types, pair, clamp_int(v, 10, 75));
    }
}

// ---------------------------------------------------------------- extra effect

void roll_extra_effect(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it || roll_class(it->kind) != CLASS_HAND) return;
    if (!roll_chance(ROLL_BONUS_EXTRA_EFFECT, 1024, 153, quality)) return;
    const int q = quality_step(quality);
    const bool has_element = millions_part(it->attack_types) > 0;

    int kind = millions_part(it->extra_effect);
    // A valid effect keeps its kind and only has its numbers rolled again; the draw below is for
    // items without one.
    if (kind < 1 || kind > EXTRA_EFFECT_KIND_MAX) {
        auto weight_of = [has_element](int k) {
            // Kind 1 depends on the item having an element, which is why roll_attack_types has to
            // run first.
            if (k == 1) return has_element ? 5000 : 0;
            if (k == 2) return 1500;
            if (k == 3) return 300;
            // Weight 0 means this kind is never drawn here, though an item that already has it
            // keeps it.
            if (k == 4) return 0;
            if (k == 5) return 200;
            if (k <= 15) return 2000;
            if (k == 16) return 500;
            if (k <= 22) return 1500;
            if (k <= 24) return 500;
            if (k == 25) return 200;
            return 100;
        };
        kind = 0;
        for (int attempt = 0; attempt < 10; ++attempt) {
            // The first attempt is always for kind 1, so an item with an element gets that effect
            // about half the time before the others are tried.
            const int k = attempt == 0 ? 1 : GetRand(2599) / 100 + 1;
            if (GetRand(10000) < weight_of(k)) {
                kind = k;
                break;
            }
        }
        if (kind == 0) return;
    }

    int hit = thousands_group(it->extra_effect);
    if (kind == 1 || kind == 25 || kind == 26) {
        // For these kinds the middle group is set to a fixed 999 and not walked.
        hit = 999;
    } else {
        hit = clamp_int(walk_value(hit == 0 ? 30 : hit, 4, 8, SHORT_RANGE, WALK_STEPS, q), 15, 100);
    }
    int power = units_group(it->extra_effect);
    if (kind == 1) {
        power = clamp_int(walk_value(power == 0 ? 30 : power, 6, 8, SHORT_RANGE, WALK_STEPS, q), 20, 100);
    } else if (kind == 25 || kind == 26) {
        power = clamp_int(walk_value(power == 0 ? 8 : power, 3, 6, SHORT_RANGE, WALK_STEPS, q), 5, 50);
    } else {
        // The other kinds start from 0 each time, so their power is rolled afresh within 2..8 and
        // does not build on the old value.
        power = clamp_int(walk_value(0, 1, 3, SHORT_RANGE, WALK_STEPS, q), 2, 8);
    }
    // Each number is in range for its three-digit group, so plain addition packs them: kind 7, hit
    // 45 and power 4 give 7045004.
    it->extra_effect = kind * 1000000 + hit * 1000 + power;
}

// ---------------------------------------------------------------- block and guard

void roll_block(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it || roll_class(it->kind) != CLASS_HAND) return;
    const int kind = it->kind;
    if (is_bow_or_gun(kind) || kind == ITEM_KIND_AXE) return;
    const int q = quality_step(quality);
    const bool shield = kind == ITEM_KIND_SHIELD;

    // The base chance out of 6001, compared directly and not through roll_chance, so the bonus
    // table has no influence on blocking. At q = 10 it is 750, and 1125 for an item that already
    // has a block value.
    int64_t chance = int64_t{25} * q + 500;
    if (kind == ITEM_KIND_SHORT_SWORD) chance += 200;
    if (kind == ITEM_KIND_GREAT_SWORD) chance -= 200;
    if (kind == ITEM_KIND_SPEAR) chance -= 100;
    if (kind == ITEM_KIND_STAFF) chance += 100;
    int blck = millions_part(it->guard);
    if (blck > 0) chance = chance * 3 / 2;
    if (chance < GetRand(6000)) return;

    int up = 4;
    if (kind == ITEM_KIND_GREAT_SWORD) up = 3;
    if (kind == ITEM_KIND_SHORT_SWORD) up = 5;
    int hi = kind == ITEM_KIND_SHORT_SWORD ? 35 : 25;
    if (kind == ITEM_KIND_STAFF || shield) up += 1, hi += 10;
    blck = clamp_int(walk_value(blck == 0 ? 3 : blck, 3, up, SHORT_RANGE, WALK_STEPS, q), 2, hi);

    int physical = millions_part(it->block_kinds);
    // About half of the hand items without a physical block gain one here. Shields are left out
    // and depend on the magic kind drawn below.
    if (physical == 0 && !shield && GetRand(2048) < 1024) physical = 1;
    int magic = thousands_group(it->block_kinds);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int m = GetRand(699) / 100 + 1;
        // Two attempts at a magic kind 1..7; a success replaces the kind already there. A physical
        // block halves the weight and a shield doubles it, so kind 3 on a shield without a
        // physical block passes at 2000 in 10001.
        int weight = m == 1 ? 100 : (m <= 5 ? 1000 : 300);
        if (physical > 0) weight /= 2;
        if (shield) weight *= 2;
        if (GetRand(10000) < weight) {
            magic = m;
            break;
        }
    }
    // Nothing has been written to the item up to here, so leaving now also discards the walked
    // block value. A block value is therefore stored only together with a kind, and on a shield
    // only with a magic kind.
    if (physical == 0 && magic == 0) return;
    if (shield && magic == 0) return;
    it->guard = put_group(it->guard, 0, blck);
    it->block_kinds = put_group(put_group(it->block_kinds, 0, physical), 1, magic);
}

void roll_guard(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it || roll_class(it->kind) != CLASS_HAND) return;
    const int kind = it->kind;
    if (is_bow_or_gun(kind)) return;
    const int q = quality_step(quality);

    // Like blocking, this bypasses the bonus table. At q = 10 a shield reaches 150 + 300 + 400 =
    // 850 out of 6001, doubled if it already has a gard value.
    int64_t chance = int64_t{15} * q + (kind == ITEM_KIND_SHORT_SWORD ? 200 : 300);
    int gard_up = 3, gp_start = 100, gp_up = 40;
    switch (kind) {
        case ITEM_KIND_GREAT_SWORD: chance += 100, gard_up = 4, gp_start = 150, gp_up = 45; break;
        case ITEM_KIND_SHORT_SWORD: gard_up = 2, gp_start = 50, gp_up = 30; break;
        case ITEM_KIND_BOW: chance -= 200, gp_start = 50, gp_up = 30; break;
        case ITEM_KIND_STAFF: chance -= 100, gard_up = 2, gp_start = 50, gp_up = 30; break;
        case ITEM_KIND_GUN: chance -= 200, gp_start = 50, gp_up = 30; break;
        case ITEM_KIND_SHIELD: chance += 400, gard_up = 4, gp_start = 200, gp_up = 50; break;
        default: break;
    }
    int gard = thousands_group(it->guard);
    if (gard > 0) chance *= 2;
    if (chance < GetRand(6000)) return;

    // An item without the property starts from 4, so the first roll already gives a usable value;
    // the result is held within 3..50.
    gard = walk_value(gard == 0 ? 4 : gard, 2, gard_up, SHORT_RANGE, WALK_STEPS, q);
    if (gard <= 2) gard = 3;
    if (gard > 50) gard = 50;
    const int gp = units_group(it->guard);
    const int new_gp =
        clamp_int(walk_value(gp == 0 ? gp_start : gp, 25, gp_up, SHORT_RANGE, WALK_STEPS, q), 50, 1500);
    // Both groups are written together; the block value in the millions, set by roll_block, is
    // preserved.
    it->guard = put_group(put_group(it->guard, 1, gard), 2, new_gp);
}

// ---------------------------------------------------------------- traits and art

void roll_item_traits(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const RollClass c = roll_class(it->kind);
    if (c == CLASS_OTHER) return;
    // A trait id outside the master counts as none and may be replaced.
    auto known = [](int t) { return t >= 1 && t <= LAST_MASTER_ROW ? t : 0; };
    int first = known(millions_part(it->traits_art));
    int second = known(thousands_group(it->traits_art));
    // Traits already present are not replaced: with both places filled there is nothing to roll.
    if (first != 0 && second != 0) return;
    if (!roll_chance(ROLL_BONUS_TRAITS, 6000, 600, quality)) return;
    const int q = quality_step(quality);

    // The rule that names this item's own group: 2 weapons, 3 armour, 4 shields, 5 accessories.
    const int own_rule = is_weapon_kind(it->kind)       ? 2
                         : it->kind == ITEM_KIND_ARMOUR ? 3
                         : it->kind == ITEM_KIND_SHIELD ? 4
                                                        : 5;
    int candidates[LAST_MASTER_ROW];
    int count = 0;
    for (int t = 1; t <= LAST_MASTER_ROW; ++t) {
        const TraitTypeRecord& r = g_trait_types[t];
        // Quality sets the highest grade on offer: quality 24 gives q = 4 and so grades 1..4,
        // while a quality below 5 offers none.
        if (r.grade < 1 || r.grade > 9 || r.grade > q) continue;
        bool fits = false;
        switch (r.equip_rule) {
            case 1: fits = true; break;
            case 2: fits = it->kind < ITEM_KIND_SHIELD; break;
            case 3: fits = it->kind == ITEM_KIND_ARMOUR; break;
            case 4: fits = it->kind == ITEM_KIND_SHIELD; break;
            case 5: fits = it->kind == ITEM_KIND_ACCESSORY; break;
            default: break;
        }
        if (fits) candidates[count++] = t;
    }
    // With fewer than two fitting traits no draw is made.
    if (count >= 2) {
        for (int draw = 0; draw < 6 && (first == 0 || second == 0); ++draw) {
            const int t = candidates[GetRand(count - 1)];
            // The draw must exceed the threshold, so higher grades are rarer and a second trait
            // far more so. Grade 2 gives 590 for the first place (434 of 1025 values pass) and 990
            // for the second (34 pass). The cap of 1023 leaves every trait at least one winning
            // value.
            int threshold = std::min(g_trait_types[t].grade * 45 + (first == 0 ? 500 : 900), 1023);
            // Traits meant for just this group of items are favoured over general ones: a
            // threshold of 590 drops to 196.
            if (g_trait_types[t].equip_rule == own_rule) threshold /= 3;
            if (GetRand(1024) > threshold) {
                if (first == 0)
                    first = t;
                else
                    second = t;
                // About 94% of successes end the drawing, so gaining two traits in one roll is
                // rare.
                if (GetRand(1024) > 62) break;
            }
        }
    }
    // The draws do not exclude a trait the item already has; a double is dropped here and the
    // second place stays empty.
    if (second == first) second = 0;
    // Runs even when no draw succeeded, so ids outside the master are cleared at this point. The
    // art in the units group is carried over.
    it->traits_art = first * 1000000 + second * 1000 + units_group(it->traits_art);
}

void roll_item_art(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it) return;
    const RollClass c = roll_class(it->kind);
    int range = 0, weight = 0;
    if (c == CLASS_HAND)
        range = 1500, weight = 225;
    else if (c == CLASS_ACCESSORY)
        range = 1024, weight = 204;
    else
        return;
    const int present = units_group(it->traits_art);
    // A valid art is never replaced, and an id outside the master counts as none.
    if (present >= 1 && present <= LAST_MASTER_ROW) return;
    if (!roll_chance(ROLL_BONUS_ART, range, weight, quality)) return;
    const int q = quality_step(quality);
    const int kind = it->kind;

    // Reduces a packed pair to its leading element, 35 to 3, and leaves a single element alone.
    auto first_digit = [](int element) { return element < 11 ? element : element / 10; };
    const int item_element = millions_part(it->attack_types);
    int candidates[LAST_MASTER_ROW];
    int count = 0;
    for (int a = 1; a <= LAST_MASTER_ROW; ++a) {
        const ArtTypeRecord& r = g_art_types[a];
        if (r.grade < 1 || r.grade > 9 || r.grade > q) continue;
        bool fits = false;
        switch (millions_part(r.item_rule)) {
            case 2:
                // This break leaves the switch with fits still false, so arts for weapons never
                // reach shields, armour or accessories.
                if (kind >= ITEM_KIND_SHIELD) break;
                if (r.weapon_kind >= 1 && r.weapon_kind <= 14)
                    fits = r.weapon_kind == kind;
                else if (r.weapon_kind == 26)
                    fits = !is_bow_or_gun(kind);
                else if (r.weapon_kind == 27)
                    fits = is_bow_or_gun(kind);
                else if (r.weapon_kind == 28)
                    fits = kind >= 1 && kind <= 3;
                else
                    fits = true;
                break;
            case 3: fits = kind == ITEM_KIND_ARMOUR; break;
            case 4: fits = kind == ITEM_KIND_SHIELD; break;
            case 5: fits = kind == ITEM_KIND_ACCESSORY; break;
            default: break;
        }
        // The element only rules an art out when both sides have one. With 35 on the item, an art
        // of element 3 fits and one of element 5 does not.
        if (fits && r.element != 0 && item_element != 0)
            fits = first_digit(item_element) == first_digit(r.element);
        if (fits) candidates[count++] = a;
    }
    if (count < 2) return;
    const int first_trait = millions_part(it->traits_art);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int a = candidates[GetRand(count - 1)];
        // A first trait makes an art much less likely: for grade 3 the threshold rises from 635
        // (389 of 1025 values pass) to 935 (89 pass). As the composite rollers do traits first, a
        // trait gained a moment ago counts too.
        const int threshold = std::min(g_art_types[a].grade * 45 + (first_trait == 0 ? 500 : 800), 1023);
        if (GetRand(1024) > threshold) {
            it->traits_art = put_group(it->traits_art, 2, a);
            return;
        }
    }
}

// ---------------------------------------------------------------- the rollers

void roll_weapon_properties(int item, int quality, int reset) {
    // Two orders must be kept: attack types before extra effect and art, which read the element,
    // and traits before the art, which reads the first trait.
    roll_weapon_attack(item, quality);
    roll_critical(item, quality);
    roll_magic_attack(item, quality);
    roll_physical_defence(item, quality);
    roll_magic_defence(item, quality);
    roll_resistances(item, quality);
    roll_weight(item, quality);
    roll_stat_bonuses(item, quality);
    roll_attack_types(item, quality, reset);
    roll_durability(item, quality);
    roll_extra_effect(item, quality);
    roll_block(item, quality);
    roll_guard(item, quality);
    roll_item_traits(item, quality);
    roll_item_art(item, quality);
}

void roll_armour_properties(int item, int quality, int reset) {
    // The rollers for extra effect, block and guard are absent because they accept hand items
    // only.
    roll_physical_defence(item, quality);
    roll_magic_defence(item, quality);
    roll_resistances(item, quality);
    roll_magic_attack(item, quality);
    roll_weight(item, quality);
    roll_stat_bonuses(item, quality);
    roll_attack_types(item, quality, reset);
    roll_durability(item, quality);
    roll_item_traits(item, quality);
}

void roll_accessory_properties(int item, int quality, int reset) {
    // The art comes last so that it sees the element and trait the armour rollers may just have
    // set.
    roll_armour_properties(item, quality, reset);
    roll_item_art(item, quality);
}

void roll_food_properties(int item, int quality) {
    ItemRecord* it = rolled_item(item);
    if (!it || it->kind != ITEM_KIND_FOOD) return;
    const int q = quality_step(quality);
    // Each property is tested separately at this chance out of 801: q = 10 gives 200, about one in
    // four.
    const int64_t chance = int64_t{10} * q + 100;
    auto walk_int = [q](int32_t& field, int down, int up) {
        field = walk_value(field, down, up, SHORT_RANGE, WALK_STEPS, q);
    };
    if (GetRand(800) < chance) walk_int(it->bonus_hp, 20, 40);
    if (GetRand(800) < chance) walk_int(it->bonus_mp, 5, 10);
    if (GetRand(800) < chance) walk_int(it->bonus_st, 10, 20);
    // Without a positive bonus_str the food has no further effect to roll, and bonus_vit is left
    // alone.
    if (it->bonus_str < 1) return;
    if (GetRand(800) < chance) walk_int(it->bonus_str, 20, 40);
    if (GetRand(800) < chance) {
        // In food this field is a packed code and not a plain bonus: 23 means attribute 3 at the
        // third tier. A value outside 1..50 is cleared.
        int buff = it->bonus_vit;
        if (buff < 1 || buff > 50) {
            it->bonus_vit = 0;
            return;
        }
        // The attribute is the last digit (0 stands for 10); the tiers run 1..5.
        const int attribute = buff % 10 == 0 ? 10 : buff % 10;
        int steps = 0;
        do {
            if (GetRand(512) <= 256)
                buff -= GetRand(1) * 10;
            else
                buff += GetRand(1) * 10;
            ++steps;
        } while (GetRand(SHORT_RANGE) <= 10 * q && steps < WALK_STEPS);
        // Both bounds end in the attribute's digit, so clamping keeps it too: code 23 stays within
        // 3..43 and code 30, attribute 10, within 10..50.
        it->bonus_vit = clamp_int(buff, attribute, 40 + attribute);
    }
}
