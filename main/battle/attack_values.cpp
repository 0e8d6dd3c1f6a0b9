/*
 * Turns an art, its user, its target and their equipment into the two integers that stand for
 * attack and defence in battle. Both sides build a flat base and a percentage that gathers bonuses
 * in points, then multiply them with truncating integer division, so the order of the steps
 * affects the result. The weapon's three damage types choose both how much of its attack counts
 * and which armour sum the target answers with. The attack side also leaves the element in a hit
 * result row; the defence side writes nothing.
 */
#include "battle/attack_values.h"

#include <initializer_list>

#include "battle/battle_grid.h"
#include "battle/extra_effects.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "characters/character_tables.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

constexpr int EQUIPMENT_SLOTS = 9;
constexpr int ITEM_KIND_SPECIAL_HAND = 15;

// Yields null for a number outside the item table and for a row whose type is 0, so callers test
// one pointer instead of two conditions.
const ItemRecord* item_or_null(int item) {
    return is_item_row(item) && g_items[item].type != 0 ? &g_items[item] : nullptr;
}

// A missing item reads as 0 for each damage type, which lets the comparisons below run without
// null checks.
int d_of(const ItemRecord* it, int k) { return it != nullptr ? item_damage_type(*it, k) : 0; }

// The armour type and whether the attribute term applies, by defence kind.
int armour_type(int defence_kind, bool weapon_with_item, const ItemRecord* it) {
    // Kinds 8 to 10 compare two damage types and let the weapon pick the better one. Kind 0
    // compares the three and falls back to type 0 on a tie: 40, 40, 20 gives 0, while 20, 50, 30
    // gives 1. An unknown kind gives -1, which get_defence_value turns into no armour and no
    // attribute term.
    const int d1 = d_of(it, 0), d2 = d_of(it, 1), d3 = d_of(it, 2);
    switch (defence_kind) {
        case 0:
            if (!weapon_with_item) return 0;
            if (d2 > d1 && d2 > d3) return 1;
            if (d3 > d1 && d3 > d2) return 2;
            return 0;
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        case 6: return 5;
        case 7: return 6;
        case 8: return weapon_with_item ? (d1 <= d2 ? 1 : 0) : 0;
        case 9: return weapon_with_item ? (d1 > d3 ? 0 : 2) : 2;
        case 10: return weapon_with_item ? (d2 <= d3 ? 2 : 1) : 1;
        default: return -1;
    }
}

// The formulas carry the same total weight of three, split differently between the two attributes.
// With mag and vit both 20 they give 60 each: 20 * 2 + 20, 40 * 150 / 100 and 20 * 3.
int attribute_term(int defence_kind, const CharacterStatsRecord& s) {
    if (defence_kind == 4) return s.mag * 2 + s.vit;
    if (defence_kind >= 5 && defence_kind <= 7) return (s.mag + s.vit) * 150 / 100;
    if (defence_kind >= 0 && defence_kind <= 10) return s.vit * 3;
    return 0;
}

}  // namespace

// Modes 0 to 3 answer with a type index from 0 to 2, by the comparisons armour_type uses for kinds
// 0, 8, 9 and 10. Modes 10 to 13 answer with twice the larger damage type, a percentage for the
// weapon's attack: 20, 50, 30 in mode 10 gives 100, so the attack counts in full. Without an item
// the percentages are 0.
int get_weapon_type_share(int item, int mode) {
    const ItemRecord* it = item_or_null(item);
    const int d1 = d_of(it, 0), d2 = d_of(it, 1), d3 = d_of(it, 2);
    switch (mode) {
        case 0: return d2 > d1 && d2 > d3 ? 1 : (d3 > d1 && d3 > d2 ? 2 : 0);
        case 1: return d1 <= d2 ? 1 : 0;
        case 2: return d1 <= d3 ? 2 : 0;
        case 3: return d2 <= d3 ? 2 : 1;
        case 10: return d2 > d1 && d2 > d3 ? 2 * d2 : (d3 > d1 && d3 > d2 ? 2 * d3 : 2 * d1);
        case 11: return d1 > d2 ? 2 * d1 : 2 * d2;
        case 12: return d1 > d3 ? 2 * d1 : 2 * d3;
        case 13: return d2 > d3 ? 2 * d2 : 2 * d3;
        default: return 0;
    }
}

int sum_equipment_defence(int t, int type) {
    // This check also keeps out the -1 that armour_type can return.
    if (!is_character_id(t) || type < 0 || type > 6) return 0;
    int sum = 0;
    for (int k = 0; k < EQUIPMENT_SLOTS; ++k) {
        const ItemRecord* it = item_or_null(g_characters[t].equipment[k]);
        if (it == nullptr) continue;
        const int a = item_physical_defence(*it), b = item_magic_defence(*it);
        const int d1 = item_damage_type(*it, 0), d2 = item_damage_type(*it, 1), d3 = item_damage_type(*it, 2);
        int term = 0;
        switch (type) {
            // A damage type of 50 counts the physical defence once: 40 * 2 * 50 / 100 is 40, and a
            // damage type of 25 halves it to 20.
            case 0: term = a * 2 * d1 / 100; break;
            case 1: term = a * 2 * d2 / 100; break;
            case 2: term = a * 2 * d3 / 100; break;
            case 3: term = b; break;
            // Types 4 to 6 average both defences first and then weigh them by the damage type plus
            // 50. With 40 and 21 the average truncates to 30, and a damage type of 50 leaves 30 *
            // 100 / 100 = 30.
            case 4: term = (a + b) / 2 * (d1 + 50) / 100; break;
            case 5: term = (a + b) / 2 * (d2 + 50) / 100; break;
            case 6: term = (a + b) / 2 * (d3 + 50) / 100; break;
        }
        // A broken item adds a quarter of its whole term.
        if (get_durability_current(*it) == 0) term /= 4;
        sum += term;
    }
    // Values 1 to 49 weaken the equipment and 51 to 99 strengthen it; 0, 50 and 100 upwards leave
    // it alone. This comes before the racial part, so the flat racial bonuses are not scaled.
    const int ptv = get_character_status(t, STATUS_PTV);
    if (ptv >= 1 && ptv <= 49)
        sum = sum * 70 / 100;
    else if (ptv >= 51 && ptv <= 99)
        sum = sum * 125 / 100;
    // The race group is the millions part of the race code. Groups 2 and 3 gain flat points by
    // level, even with nothing equipped, while groups 5 and 6 lose a percentage of the sum. At
    // level 10, group 3 gains 50 + 40 = 90 against type 0. Type 3 is left unchanged here.
    const int race = g_characters[t].race / 1000000;
    const int L = g_characters[t].level;
    switch (race) {
        case 2:
            if (type == 0)
                sum += 50 + L * 4;
            else if (type == 1 || type == 2 || type == 4)
                sum += 25 + L * 2;
            else if (type == 5 || type == 6)
                sum += 15 + L;
            break;
        case 3:
            if (type <= 2)
                sum += 50 + L * 4;
            else if (type >= 4)
                sum += 25 + L * 2;
            break;
        case 5:
            if (type == 2)
                sum = sum * 80 / 100;
            else if (type == 6)
                sum = sum * 90 / 100;
            break;
        case 6:
            if (type == 0)
                sum = sum * 80 / 100;
            else if (type == 4)
                sum = sum * 90 / 100;
            break;
    }
    return sum;
}

int count_nearby_units(int slot, int side, int mode) {
    // Slot 25 is never filled: with it, mode 2 counts every fighting unit of the side.
    if (!is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_SLOTS) return 0;
    const BattleRecord* b = find_current_battle();
    const BattleUnitRecord& U = g_battle_sides[side].slots[slot];
    // Empty slots, units no longer fighting and the unit itself are left out. With same_class set,
    // a unit must also share the range class of the unit asked about.
    auto fighting_others = [&](bool same_class) {
        int n = 0;
        for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
            const BattleUnitRecord& o = g_battle_sides[side].slots[s];
            if (s == slot || o.character == 0 || o.down_state != UNIT_FIGHTING) continue;
            if (same_class && o.range_class != U.range_class) continue;
            ++n;
        }
        return n;
    };
    // In an unseen battle the grid is not consulted; units of the same range class stand in for
    // the neighbours in the column or row.
    if (b != nullptr && b->mode == BATTLE_MODE_UNSEEN) {
        const int first = fighting_others(true);
        return mode == 2 ? first + fighting_others(false) : first;
    }
    if (mode == 2) return fighting_others(false);
    if (mode != 0 && mode != 1) return 0;
    if (!is_battle_cell(U.cell)) return 0;
    int n = 0;
    const int x = g_battle_grid[U.cell].x, y = g_battle_grid[U.cell].y;
    if (mode == 0) {
        // Steps of 10 stay in the column, and the check on x drops cells that do not share it. The
        // occupant may belong to either side.
        for (int k = 1; k <= 4; ++k)
            for (int c : {U.cell - 10 * k, U.cell + 10 * k})
                if (is_battle_cell(c) && g_battle_grid[c].x == x && g_battle_grid[c].occupant != 0) ++n;
    } else {
        // Ahead means rising cell numbers for side flag 0 and falling ones otherwise. Steps of 1
        // can run over the end of a row, so the check on y is what keeps the count within it.
        const int step = U.side_flag == 0 ? 1 : -1;
        for (int k = 1; k <= 8; ++k) {
            const int c = U.cell + step * k;
            if (is_battle_cell(c) && g_battle_grid[c].y == y && g_battle_grid[c].occupant != 0) ++n;
        }
    }
    return n;
}

// Gathers percentage points in F, applies them to the art's power P, and adds the result to a base
// of level, skill, magic and weapon. Bonuses added to base directly are therefore untouched by F.
// The result is 0 when the unit or its art is not found.
int get_attack_value(int art_slot, int user, int row) {
    BattleUnitRecord* U = find_battle_unit(user);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || A == nullptr) return 0;
    const int u = U->character;
    const int item = get_art_item(art_slot, u);
    const ItemRecord* it = item_or_null(item);
    // A row outside the table means no element is recorded; the value itself is computed just the
    // same.
    HitResultRecord* R = row >= 0 && row < HIT_RESULT_ROWS ? &g_hit_results[row] : nullptr;
    // An art with no attribute mix has a fixed value: its power plus the attack of its own item,
    // if it has one. It returns before an element is written, so the row keeps what it held.
    if (art_attribute_mix(*A) == 0) {
        int v = A->power;
        const ItemRecord* own = item_or_null(A->item);
        if (A->item > 0 && own != nullptr) v += item_weapon_attack(*own);
        return v;
    }
    const CharacterStatsRecord& s = g_character_stats[u];
    int base = g_characters[u].level + 30;
    int F = A->support_rate * get_art_stat_bonus(u, art_slot, item) / 100;
    base += get_art_skill_level(item, u, art_slot) * A->support_rate / 10000;
    // The art's own element takes precedence over traits and weapon.
    if (A->element != 0) {
        F += get_element_affinity(A->element, u, 0);
        if (R != nullptr) R->element = A->element;
    } else if (A->weapon_kind == 14) {
        // Traits 123 to 128 stand for elements 1 to 6. Several can add their affinity, but the row
        // keeps the highest carried one, since later passes overwrite it; with none carried it is
        // not written.
        for (int k = 123; k <= 128; ++k) {
            const bool carried = k == 123 ? carries_trait(u, k) != 0 : has_trait(u, k) != 0;
            if (!carried) continue;
            F += get_element_affinity(k - 122, u, 0);
            if (R != nullptr) R->element = k - 122;
        }
    } else {
        const int e = it != nullptr ? item_element(*it) : 0;
        if (e != 0) F += get_element_affinity(e, u, 0);
        if (R != nullptr) R->element = e;
    }
    // The penalty starts with a jump: 49 left costs 11 points, 0 left costs 60, and 50 costs
    // nothing.
    if (s.current_st < 50) F += s.current_st - 60;
    if (U->counter_mode == 1) {
        if (art_counter_effect_bonus(*A)) F += 30;
        if (has_trait(u, 106)) F += 20;
    }
    // A fighting leader lends half of com to a template character and a quarter to others; trait
    // 76 opts out of it.
    const int leader = fighting_leader(unit_code_side(user));
    if (leader != 0 && !has_trait(u, 76)) {
        const int com = g_character_stats[leader].com;
        F += g_characters[u].kind == CHARACTER_KIND_TEMPLATE ? com / 2 : com / 4;
    }
    if (has_trait(u, 24)) {
        const BattleRecord* b = find_current_battle();
        if (b != nullptr && b->frame_count < 1000) F += 25;
        const int n = count_nearby_units(unit_code_slot(user), unit_code_side(user), 2);
        if (n > 0) F += n + 3;
    }
    const int area = art_area_kind(*A);
    if (has_trait(u, 61) && area >= 2 && area <= 5) F += 15;
    if (unit_guts_behind(*U) == 1) F += 5;
    // Halves what has been gathered so far, so the order matters: the 10 points of trait 114
    // further down are added at full value.
    if (character_hunger(g_characters[u]) >= 400) F /= 2;

    // Trait boosts change the power before F multiplies it, and only for a grade above 1. Style 2
    // can take both in turn: 100 becomes 110, then 121.
    int P = A->power;
    if (A->grade > 1) {
        switch (art_power_style(*A)) {
            case 0:
                if (has_trait(u, 68)) P = P * 120 / 100;
                break;
            case 1:
                if (has_trait(u, 67)) P = P * 120 / 100;
                break;
            case 2:
                if (has_trait(u, 67)) P = P * 110 / 100;
                if (has_trait(u, 68)) P = P * 110 / 100;
                break;
        }
    }
    if ((A->weapon_kind == 8 || A->weapon_kind == 27 || A->weapon_kind == 29) && it != nullptr &&
        it->kind == 8 && has_trait(u, 161))
        P = P * 106 / 100;
    if (has_trait(u, 114)) F += 10;
    // With a power of 120 and 150 points this adds 180. A negative F takes points away from the
    // base.
    base += P * F / 100;
    if (art_power_style(*A) == 1)
        base += s.magic_attack;
    else if (art_power_style(*A) == 2)
        base += s.magic_attack / 2;

    if (is_weapon_art_kind(A->weapon_kind) && it != nullptr) {
        int S = item_weapon_attack(*it);
        const int d1 = item_damage_type(*it, 0), d2 = item_damage_type(*it, 1), d3 = item_damage_type(*it, 2);
        const bool special = it->kind == ITEM_KIND_SPECIAL_HAND;
        // Scales the weapon's attack by the damage type the art strikes with, the same choice
        // armour_type makes for the target. A special hand item ignores its damage types: full
        // attack for kinds 1 and 5, a tenth for 2, 3, 6 and 7.
        switch (art_defence_kind(*A)) {
            case 0:
            case 4: S = S * get_weapon_type_share(item, 10) / 100; break;
            case 1:
            case 5: S = special ? S : S * 2 * d1 / 100; break;
            case 2:
            case 6: S = special ? S / 10 : S * 2 * d2 / 100; break;
            case 3:
            case 7: S = special ? S / 10 : S * 2 * d3 / 100; break;
            case 8: S = S * get_weapon_type_share(item, 11) / 100; break;
            case 9: S = S * get_weapon_type_share(item, 12) / 100; break;
            case 10: S = S * get_weapon_type_share(item, 13) / 100; break;
            default: break;
        }
        // Weapon condition in percent. The bonuses are added before the quartering, so a broken
        // weapon shrinks them too: 125 + 10 + 15 is 150, and broken it is 37, turning an attack of
        // 80 from 120 into 29.
        int G = 100;
        const int ws = get_character_status(u, STATUS_WEAPON);
        if (ws >= 1 && ws <= 49)
            G = 70;
        else if (ws >= 51 && ws <= 99)
            G = 125;
        if (has_trait(u, 82)) G += 10;
        if (is_two_handed(*it)) G += 15;
        if (get_durability_current(*it) == 0) G /= 4;
        if (G < 10) G = 10;
        base += S * G / 100;
    }
    if (A->weapon_kind == 14 && has_trait(u, 118))
        base += g_character_growth[u][SKILL_MARTIAL_ARTS] / 100 + 30;
    return base;
}

// Works in three steps: armour plus attributes and level, a percentage F for the target's
// condition, and a percentage N for what the attacker's weapon or traits leave of it. Here 0 may
// also mean that the target or the art was not found.
int get_defence_value(int target, int user, int art_slot) {
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    const int u = unit_character(user);
    if (T == nullptr || A == nullptr || !is_character_id(T->character)) return 0;
    const int t = T->character;
    const ItemRecord* it = item_or_null(get_art_item(art_slot, u));
    const bool weapon = is_weapon_art_kind(A->weapon_kind) != 0;
    const int dk = art_defence_kind(*A);
    const int type = armour_type(dk, weapon && it != nullptr, it);
    const CharacterStatsRecord& s = g_character_stats[t];
    const int D = type < 0 ? 0 : sum_equipment_defence(t, type) + attribute_term(dk, s);
    const int skill = g_character_growth[t][SKILL_DEFENCE];
    // The skill adds a point per 200. Falling below 50 drops the start from 100 to at most 89, and
    // at 0 to 40.
    int F = s.current_st < 50 ? skill / 200 + 40 + s.current_st : skill / 200 + 100;
    const int leader = fighting_leader(unit_code_side(target));
    if (leader != 0 && !carries_trait(t, 76)) {
        const int com = g_character_stats[leader].com;
        F += g_characters[t].kind == CHARACTER_KIND_TEMPLATE ? com / 2 : com / 4;
    }
    if (T->guts / 10000 == 1) F += 10;
    if (carries_trait(t, 31) && is_front_line(unit_code_side(target), unit_code_slot(target)) == 1) F += 25;
    if (carries_trait(t, 75)) F += 10;
    // The level is added before scaling: 120 points on an armour and attribute total of 180 and
    // level 20 give 240.
    const int M = F * (D + g_characters[t].level) / 100;
    int N = 100;
    const int race = g_characters[t].race / 1000000;
    const int item = it != nullptr ? get_art_item(art_slot, u) : 0;
    // N starts at 100, or 90 with weapon trait 88, and loses points for traits that match the
    // target's race group. The deductions add up instead of multiplying: group 3 against traits
    // 88, 93, 158 and 176 ends at 90 - 50 - 30 - 10 = 0, the lowest it can reach.
    if (weapon && it != nullptr) {
        if (find_weapon_trait(item, 88) != -1) N = 90;
        auto wt = [&](int trait) { return find_weapon_trait(item, trait) != -1; };
        switch (race) {
            case 3:
                if (wt(93)) N -= 50;
                if (wt(158)) N -= 30;
                if (carries_trait(u, 176)) N -= 10;
                break;
            case 2:
                if (wt(94)) N -= 50;
                break;
            case 5:
                if (wt(95)) N -= 30;
                break;
            case 4:
                if (wt(96)) N -= 30;
                if (wt(158)) N -= 15;
                break;
            case 1:
                if (wt(97)) N -= 15;
                break;
        }
    } else if (A->weapon_kind == 14) {
        if (carries_trait(u, 121)) N -= 10;
        if (race == 3 && carries_trait(u, 119)) N -= 50;
        if (race == 2 && carries_trait(u, 120)) N -= 50;
        if (race == 5 && carries_trait(u, 129)) N -= 30;
        if (race == 4 && carries_trait(u, 130)) N -= 30;
        if (race == 1 && carries_trait(u, 131)) N -= 20;
    }
    return N * M / 100;
}
