/*
 * Turns item instances into individual pieces and prices them against the master row of their
 * type. roll_item_properties sends a row of g_items to the roll function for its kind, restores
 * type fields where asked, marks the name if the row now differs, and ends with
 * compute_item_value. The pricing adds weighted differences to the type's value, so an unrolled
 * copy costs what its type does. Many fields are packed integers, read and written through the
 * group helpers. pick_random_item_type stands apart: it reads the type and recipe tables and
 * returns a type number without touching an instance.
 */
#include "items/item_value.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "items/books.h"
#include "items/item_tables.h"
#include "items/property_rolls.h"
#include "items/recipes.h"
#include "kit/kit.h"
#include "shell/text_buffers.h"
#include "shell/numbers.h"
#include "state/master.h"

// Shared input of the rolls. roll_consumable reads the attack entry from it, so values left by an
// earlier caller change the next roll.
int g_roll_bonuses[ROLL_BONUS_COUNT];

namespace {

constexpr ItemTypeRecord EMPTY_ITEM_TYPE{};
constexpr RecipeRecord EMPTY_RECIPE{};
// Types above this number are not drawn at random, although the type table goes on to 501.
constexpr int LAST_RANDOM_TYPE = 499;

const RecipeRecord& recipe_of(int type) { return is_item_type_row(type) ? g_recipes[type] : EMPTY_RECIPE; }

// Numbers outside the table, including 0 for an empty trait, count as grade 0, so callers need no
// check before the lookup.
int trait_grade(int trait) { return trait >= 1 && trait < TRAIT_TYPE_ROWS ? g_trait_types[trait].grade : 0; }
int art_grade(int art) { return art >= 1 && art < ART_TYPE_ROWS ? g_art_types[art].grade : 0; }

// The grades an item carries: its granted art and its two traits.
int64_t carried_grades(const ItemRecord& it) {
    return int64_t{art_grade(units_group(it.traits_art))} + trait_grade(millions_part(it.traits_art)) +
           trait_grade(thousands_group(it.traits_art));
}

// Sums the type's value and the weighted deviations. It can go negative; the lower limit is
// applied in compute_item_value.
int64_t equipment_value(const ItemRecord& i, const ItemTypeRecord& t) {
    // Widens before subtracting, so the differences and their weighted sums are computed in 64
    // bits.
    auto d = [](int a, int b) { return int64_t{a} - b; };
    // Example: with a type value of 1000, four points more in the units group of attack add 4 *
    // 15, giving 1060.
    int64_t v = t.value;
    // Attack and defence.
    v += 10 * d(millions_part(i.attack), millions_part(t.attack)) +
         50 * d(thousands_group(i.attack), thousands_group(t.attack)) +
         15 * d(units_group(i.attack), units_group(t.attack));
    v += 10 * d(millions_part(i.defence), millions_part(t.defence)) +
         20 * d(thousands_group(i.defence), thousands_group(t.defence));
    // Resistance values (the kinds do not count).
    v += 10 * (d(millions_part(i.resist_values), millions_part(t.resist_values)) +
               d(thousands_group(i.resist_values), thousands_group(t.resist_values)) +
               d(units_group(i.resist_values), units_group(t.resist_values)));
    // Stat bonuses.
    v += 20 * d(i.bonus_hp, t.bonus_hp) + 40 * d(i.bonus_mp, t.bonus_mp) + 20 * d(i.bonus_st, t.bonus_st) +
         20 * d(i.bonus_ap, t.bonus_ap);
    // One point of a main stat is worth 200, ten times a point of bonus_hp; a stat rolled below
    // the type's takes the same amount off.
    v += 200 * (d(i.bonus_str, t.bonus_str) + d(i.bonus_vit, t.bonus_vit) + d(i.bonus_dex, t.bonus_dex) +
                d(i.bonus_agi, t.bonus_agi) + d(i.bonus_mag, t.bonus_mag) + d(i.bonus_cha, t.bonus_cha) +
                d(i.bonus_int, t.bonus_int) + d(i.bonus_com, t.bonus_com));
    // Maximum durability.
    v += 10 * d(thousands_group(i.durability), thousands_group(t.durability));
    // Blunt, slash and pierce shares.
    v -= 20 * (d(ten_thousands_pair(i.attack_types), ten_thousands_pair(t.attack_types)) +
               d(hundreds_pair(i.attack_types), hundreds_pair(t.attack_types)) +
               d(units_pair(i.attack_types), units_pair(t.attack_types)));
    // Element: a new one, and more for a compound one.
    const int ie = millions_part(i.attack_types);
    const int te = millions_part(t.attack_types);
    // Element 5 on a type without one adds 250. Element 12 on the same type passes both tests and
    // adds 1000; on a type with element 3 it adds just the 750.
    if (te == 0 && ie != 0) v += 250;
    if (ie > 10 && te >= 0 && te <= 9) v += 750;
    // A new extra effect.
    if (millions_part(t.extra_effect) == 0 && millions_part(i.extra_effect) != 0) v += 500;
    // Guard and guard points (a higher guard lowers the price).
    v -= 25 * d(thousands_group(i.guard), thousands_group(t.guard)) +
         d(units_group(i.guard), units_group(t.guard));
    // Granted art and traits.
    v += 100 * (carried_grades(i) - carried_grades(t));
    return v;
}

// Appends "＋" to the 32-byte name, cut to fit.
void mark_name_rolled(int item) {
    char base[ITEM_NAME_BYTES];
    // The old name is copied out first because g_item_names[item] is also the destination of the
    // joined text.
    copy_text_bounded(base, ITEM_NAME_BYTES, g_item_names[item], ITEM_NAME_BYTES);
    concat_string("＋", g_item_names[item], base, ITEM_NAME_BYTES);
}

// Restores what a production roll keeps from the type.
void restore_reset_fields(ItemRecord& i, const ItemTypeRecord& t) {
    i.resist_kinds = t.resist_kinds;
    i.resist_values = t.resist_values;
    i.bonus_hp = t.bonus_hp;
    i.bonus_mp = t.bonus_mp;
    i.bonus_st = t.bonus_st;
    i.bonus_str = t.bonus_str;
    i.bonus_vit = t.bonus_vit;
    i.bonus_dex = t.bonus_dex;
    i.bonus_agi = t.bonus_agi;
    i.bonus_mag = t.bonus_mag;
    i.bonus_cha = t.bonus_cha;
    i.bonus_ap = t.bonus_ap;
    i.bonus_int = t.bonus_int;
    i.bonus_com = t.bonus_com;
    // Only the element in the millions part goes back to the type's. The lower pairs hold the
    // rolled shares, which a plain assignment would wipe out.
    i.attack_types = set_millions_part(i.attack_types, millions_part(t.attack_types));
    i.extra_effect = t.extra_effect;
    i.block_kinds = t.block_kinds;
    i.traits_art = t.traits_art;
}

void roll_consumable(ItemRecord& i, int quality) {
    // GetRand includes its upper bound, so this is a chance out of 257. Quality 0 without a bonus
    // gives 64, about one in four; quality 100 gives 128, about one in two.
    const int64_t chance = (int64_t{g_roll_bonuses[ROLL_BONUS_ATTACK]} + quality + 100) * 64 / 100;
    if (GetRand(256) < chance) {
        // Current and maximum durability rise together, so a fresh consumable stays full; both are
        // held within 1..99.
        const int current = std::clamp(millions_part(i.durability) + 1, 1, 99);
        const int maximum = std::clamp(thousands_group(i.durability) + 1, 1, 99);
        i.durability = set_thousands_group(set_millions_part(i.durability, current), maximum);
    }
    // Strength is 90 to 110 percent of quality: quality 50 gives 45 to 55. It replaces bonus_hp
    // instead of adding to it.
    const int64_t power = int64_t{quality} * (90 + GetRand(20)) / 100;
    i.bonus_hp = clamp_to_int(power);
}

}  // namespace

const ItemTypeRecord& item_type_or_empty(int type) {
    return is_item_type_row(type) ? g_item_types[type] : EMPTY_ITEM_TYPE;
}

// ---------------------------------------------------------------- value

void compute_item_value(int item) {
    if (!is_item_row(item)) return;
    ItemRecord& i = g_items[item];
    const ItemTypeRecord& t = item_type_or_empty(i.type);
    auto d = [](int a, int b) { return int64_t{a} - b; };
    // Kinds without a branch below keep the type's value.
    int64_t v = t.value;
    if (is_equipment_kind(i.kind)) {
        v = equipment_value(i, t);
    } else if (i.kind == ITEM_KIND_FOOD) {
        v = t.value + d(i.bonus_hp, t.bonus_hp) + 3 * d(i.bonus_mp, t.bonus_mp) +
            2 * d(i.bonus_st, t.bonus_st);
    } else if (i.kind == ITEM_KIND_CONSUMABLE) {
        // Extra maximum durability is worth a tenth of the type's value per point: a type worth
        // 250 with one more costs 275. The rolled strength does not affect the price here.
        v = t.value + d(thousands_group(i.durability), thousands_group(t.durability)) * (t.value / 10);
    }
    // A type worth 1000 never prices an instance below 250, however badly it rolled.
    v = std::max<int64_t>(v, t.value / 4);
    i.value = clamp_to_int(v);
}

// ---------------------------------------------------------------- random item types

int pick_random_item_type(int level, int category, int near_level) {
    // The two book categories return at once, so the level limits for books further down do not
    // apply to them.
    if (category == RANDOM_SKILL_BOOK) return ITEM_TYPE_SKILL_BOOK;
    if (category == RANDOM_ABILITY_BOOK) return ITEM_TYPE_ABILITY_BOOK;
    if (category == RANDOM_ANY && GetRand(360) < 240) category = RANDOM_EQUIPMENT;

    // Each type is added at most once, so one place per type in the loop is enough.
    int candidates[LAST_RANDOM_TYPE];
    int count = 0;
    for (int type = 1; type <= LAST_RANDOM_TYPE; ++type) {
        const ItemTypeRecord& t = g_item_types[type];
        const RecipeRecord& r = g_recipes[type];
        const int kind = t.kind;
        if (kind < 1 || is_recipe_not_random(r)) continue;
        const bool plain_food = kind == ITEM_KIND_FOOD && t.rarity < 7;
        // Food below rarity 7 is dropped for every category but the last material one; food of
        // rarity 7 or more stays available to the others.
        if (plain_food && category != RANDOM_MATERIAL_LAST) continue;
        if (category >= 1 && category <= 29 && kind != category) continue;
        if (category == RANDOM_WEAPONS && kind >= ITEM_KIND_SHIELD) continue;
        if (category == RANDOM_SHIELD_ARMOUR && kind != ITEM_KIND_SHIELD && kind != ITEM_KIND_ARMOUR)
            continue;
        if (category == RANDOM_EQUIPMENT && kind >= ITEM_KIND_OTHER) continue;
        if (category >= RANDOM_MATERIAL_FIRST && category <= RANDOM_MATERIAL_LAST) {
            const bool gathered = kind == ITEM_KIND_MATERIAL || (plain_food && !is_recipe_craftable(r));
            // In material categories the offset selects the class: category 36 keeps class 2.
            if (!gathered || r.material_class != category - RANDOM_MATERIAL_FIRST) continue;
        }
        if (type == ITEM_TYPE_SKILL_BOOK) {
            if (level < 25) continue;
        } else if (type == ITEM_TYPE_ABILITY_BOOK) {
            if (level < 15) continue;
        } else {
            // Rarity is capped by level / 6 from rarity 3 up: level 30 allows up to 5, while
            // rarities below 3 pass at any level.
            if (t.rarity >= 3 && level / 6 < t.rarity) continue;
            // At level 48 this drops rarities below 5, leaving 5 to 8.
            if (near_level == 1 && t.rarity < level / 6 - 3) continue;
        }
        candidates[count++] = type;
    }
    // Must come before the draws, which index the list with GetRand(count - 1).
    if (count == 0) return 0;

    // The weight carries over from pick to pick: a run of common picks makes
    // the next pick likelier to stick.
    int chosen = 0;
    int64_t weight = 0;
    // All 100 picks are made and a later success replaces an earlier one. Two picks of rarity 1 in
    // a row raise the weight by 1800 each, while rarities 7 to 10 set it to a fixed value, 150 for
    // rarity 9.
    for (int pick = 0; pick < 100; ++pick) {
        const int type = candidates[GetRand(count - 1)];
        const int rarity = g_item_types[type].rarity;
        if (rarity < 7)
            weight += (10 - int64_t{rarity}) * 200;
        else if (rarity == 7)
            weight = 600;
        else if (rarity == 8)
            weight = 300;
        else if (rarity == 9)
            weight = 150;
        else if (rarity == 10)
            weight = 25;
        if (type == ITEM_TYPE_SKILL_BOOK) weight = 100;
        if (GetRand(10000) < weight) chosen = type;
    }
    if (chosen > 0) return chosen;
    // Nothing stuck, so the first draw below rarity 8 is taken. If 100 draws find none, the result
    // is 0 even though candidates exist.
    for (int pick = 0; pick < 100; ++pick) {
        const int type = candidates[GetRand(count - 1)];
        if (g_item_types[type].rarity < 8) return type;
    }
    return 0;
}

// ---------------------------------------------------------------- rolls

void roll_item_properties(int item, int quality, int reset) {
    if (!is_item_row(item)) return;
    ItemRecord& i = g_items[item];
    const int kind = i.kind;
    if (kind < 1) return;
    // Books get their content written and leave here, without the name mark or the new value.
    if (kind == ITEM_KIND_OTHER) {
        if (i.type == ITEM_TYPE_SKILL_BOOK)
            write_skill_book(item, quality);
        else if (i.type == ITEM_TYPE_ABILITY_BOOK)
            write_ability_book(item);
        return;
    }
    if (kind == ITEM_KIND_MATERIAL) return;
    if (!does_recipe_roll_properties(recipe_of(i.type))) return;
    const ItemTypeRecord& t = item_type_or_empty(i.type);

    if (is_hand_item_kind(kind))
        roll_weapon_properties(item, quality, reset);
    else if (kind == ITEM_KIND_ARMOUR)
        roll_armour_properties(item, quality, reset);
    else if (kind == ITEM_KIND_ACCESSORY)
        roll_accessory_properties(item, quality, reset);
    if (is_equipment_kind(kind)) {
        // Restoring comes before the guard check below, which must see the final block_kinds:
        // without any, the millions part of guard is cleared.
        if (reset == 1) restore_reset_fields(i, t);
        if (i.block_kinds == 0) i.guard = set_millions_part(i.guard, 0);
    }
    if (kind == ITEM_KIND_FOOD) roll_food_properties(item, quality);
    if (kind == ITEM_KIND_CONSUMABLE) roll_consumable(i, quality);

    // Ints 5..39 against the type's; container, owner and level count too.
    constexpr int FIRST_COMPARED = 5;
    // The records are compared as plain ints, which relies on both structures having the same
    // layout over the copied range.
    const auto* a = reinterpret_cast<const int32_t*>(&i);
    const auto* b = reinterpret_cast<const int32_t*>(&t);
    if (std::memcmp(a + FIRST_COMPARED, b + FIRST_COMPARED, (ITEM_COPIED_INTS - FIRST_COMPARED) * 4) != 0) {
        mark_name_rolled(item);
    }
    // Runs last because the price depends on the rolled and restored fields, and also runs when
    // the name was not marked.
    compute_item_value(item);
}
