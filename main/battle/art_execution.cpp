/*
 * Carries out one battle art on the grid and records the outcome in g_hit_results. execute_art
 * clears the rows, resolves the aimed cell first, then the other cells its area kind covers, and
 * hands resolve_art_target the next free row for each unit. resolve_art_target rolls the hit,
 * branches into support, parry or damage, applies the row to the target and awards experience.
 * When it returns 0 the row number does not advance, so the next unit takes that row. Weapon wear
 * and the user's own sacrifice come after the targets.
 */
#include "battle/art_execution.h"

#include <cstdio>
#include <initializer_list>

#include "battle/aftermath.h"
#include "battle/battle_grid.h"
#include "battle/damage.h"
#include "battle/equipment_wear.h"
#include "battle/extra_effects.h"
#include "battle/hit_chains.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "battle/support_arts.h"
#include "battle_objects/caption_banner.h"
#include "characters/battle_experience.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "field/model/allocators.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

constexpr int CELL_PIXELS = 40;
// Stands in the user's power_adjust only while the neighbours of a spread target are resolved.
constexpr int SPREAD_POWER_ADJUST = -50;
constexpr int SUPPORT_REVIVE = 14;
constexpr int SUPPORT_REGENERATION_ALL = 16;
constexpr int SUPPORT_SACRIFICE = 18;
constexpr int TRAIT_SPREAD = 28;
constexpr int REGENERATION_LEVEL = 53;

int abs_int(int v) { return v < 0 ? -v : v; }
// Grid x and y are pixels, so the gaps are divided down to whole cells: x 200 and x 320 are 120
// pixels apart, which gives 3 columns.
int column_gap(int a, int b) { return abs_int(g_battle_grid[a].x - g_battle_grid[b].x) / CELL_PIXELS; }
int row_gap(int a, int b) { return abs_int(g_battle_grid[a].y - g_battle_grid[b].y) / CELL_PIXELS; }

// The cell test comes first, so -1 or any other index off the grid is simply not occupied.
bool occupied(int cell) { return is_battle_cell(cell) && g_battle_grid[cell].occupant != 0; }

// Whether the area of kind 2..5 takes the occupied cell besides the aimed one.
bool in_area(int kind, int size, const ArtRecord& art, int user_cell, int aimed, int cell) {
    switch (kind) {
        // Compares columns only, so every row of the matching columns is taken; size 1 reaches 40
        // pixels to either side of the aimed cell.
        case 2: return abs_int(g_battle_grid[cell].x - g_battle_grid[aimed].x) <= size * CELL_PIXELS;
        case 3: return true;
        case 4: {
            // Kind 4 is measured from the user, not from the aimed cell, which only gives the
            // direction. Cells behind the user are dropped; when user and aimed cell share a
            // column, dir is 0 and both sides count.
            if (cell == user_cell || !is_battle_cell(user_cell)) return false;
            const int ux = g_battle_grid[user_cell].x;
            const int dir = g_battle_grid[aimed].x - ux;
            const int dx = g_battle_grid[cell].x - ux;
            if ((dir > 0 && dx < 0) || (dir < 0 && dx > 0)) return false;
            const int cols = column_gap(cell, user_cell);
            return cols >= art_range_min(art) && cols <= art_range_max(art) &&
                   row_gap(cell, user_cell) <= size;
        }
        // Column and row gaps are added, which makes a diamond: with size 2, a cell one column and
        // one row away is in, one two columns and one row away is out.
        case 5: return column_gap(cell, aimed) + row_gap(cell, aimed) <= size;
        default: return false;
    }
}

void show_parry_banner(int target_code, int t) {
    char text[128];
    std::snprintf(text, sizeof text, "%s：Parry", g_character_names[t]);
    show_battle_banner(unit_code_side(target_code), text, BANNER_HEADING_DEFENDING);
}

// The weapon's or the martial-arts traits' extra effect of the hit into effect2.
void roll_second_effect(int row, int user, int target, int art_slot, int u, const ArtRecord& art) {
    HitResultRecord& R = g_hit_results[row];
    ExtraEffect e{};
    // A real item decides the effect alone; the trait branch below is reached only without one.
    const ItemRecord* it = is_item_row(R.item) && g_items[R.item].type != 0 ? &g_items[R.item] : nullptr;
    if (it != nullptr) {
        e = ExtraEffect{item_extra_code(*it), item_extra_hit(*it), item_extra_power(*it), item_element(*it)};
    } else if (art.weapon_kind == 14) {
        // The loop does not stop at the first match, so the highest carried trait wins. The
        // element is the trait number less 122: trait 125 gives element 3.
        for (int k = 123; k <= 128; ++k)
            if (carries_trait(u, k))
                e = ExtraEffect{EXTRA_EFFECT_ELEMENT_DAMAGE, EXTRA_EFFECT_ALWAYS, 50, k - 122};
    }
    if (e.code <= 0) return;
    const int chance = get_extra_effect_chance(target, user, e);
    // GetRand(100) returns 0 to 100 inclusive. A chance of 30 succeeds on rolls 0 to 30, and a
    // chance of 0 has to be refused separately because a roll of 0 would let it through.
    if (chance <= 0 || chance < GetRand(100)) return;
    R.effect2[0] = e.code;
    R.effect2[1] = get_extra_effect_amount(user, target, e, art_slot, row, 1);
    R.effect2[2] = e.element;
}

}  // namespace

// Expects a row that execute_art has cleared: a miss writes no damage or effects and relies on the
// zeros already there. The row is applied before returning, so units resolved later in the same
// art meet the changed state.
int resolve_art_target(int cell, int user, int aimed_cell, int art_slot, int row, int timing) {
    if (!is_battle_cell(cell) || row < 0 || row >= HIT_RESULT_ROWS) return 0;
    const int target = g_battle_grid[cell].occupant;
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || T == nullptr || A == nullptr || !is_character_id(T->character)) return 0;
    const int u = U->character, t = T->character;
    check_neighbour_support(30, target);
    check_neighbour_support(63, target);
    // A user in panic skips the side rule, so its art can land on either side.
    if (get_character_status(u, STATUS_PANIC) == 0) {
        if (A->side_rule == 0 && T->side_flag == U->side_flag) return 0;
        if (A->side_rule == 1 && T->side_flag != U->side_flag) return 0;
    }
    if (A->side_rule == 0) T->last_hit_source = user;

    HitResultRecord& R = g_hit_results[row];
    R.user = user;
    R.target = target;
    R.art_slot = art_slot;
    R.item = get_art_item(art_slot, u);
    R.chance = roll_art_hit(user, target, art_slot);
    // Taken before anything is applied; the tests at the end compare it with the HP left after the
    // hit to find thresholds crossed by this very hit.
    const int hp_before = g_character_stats[t].current_hp;

    if (R.chance == 0) {
        R.result = 2;
    } else {
        R.result = 1;
        // Support arts end here, so they skip parry, chain damage, and the experience and defeat
        // handling below.
        if (art_support_family(*A) > 0) {
            apply_support_art(user, target, art_slot, row, aimed_cell);
            return 1;
        }
        const BattleRecord* b = find_current_battle();
        if (try_parry(target, user, art_slot, row) == 1) {
            R.result = 4;
            // An unseen battle shows no banner; the parry itself still counts.
            if (b == nullptr || b->mode != BATTLE_MODE_UNSEEN) show_parry_banner(target, t);
        } else {
            R.damage = compute_art_damage(user, target, row, art_slot, aimed_cell, timing);
            R.timing = timing;
            if (art_extra_kind(*A) > 0) {
                const ExtraEffect e{art_extra_kind(*A), art_extra_hit(*A), art_extra_power(*A), A->element};
                try_extra_effect(row, e, user, target, art_slot, 0);
            }
            // The weapon or trait effect normally applies only when the art has no extra effect of
            // its own; trait 7 lets both be rolled.
            if (art_extra_kind(*A) == 0 || carries_trait(u, 7))
                roll_second_effect(row, user, target, art_slot, u, *A);
        }
    }
    // Misses and parries are applied too: their damage and effects are 0.
    apply_hit_result(user, target, row, aimed_cell);

    // Summed in 64 bits so that the cap at 2000000000 is tested before the value is narrowed to
    // int.
    long long taken = static_cast<long long>(T->chain_damage) + R.damage + R.effect1[1] + R.effect2[1];
    T->chain_damage = taken > 2000000000 ? 2000000000 : static_cast<int>(taken);
    // Anything but a plain hit with damage ends the user's counter mode and clears the target's
    // chain record if it has one.
    if (!(R.result == 1 && R.damage > 0)) {
        U->counter_mode = 0;
        if (T->chain_record > 0) clear_chain_record(unit_code_side(target), unit_code_slot(target));
    }
    int kind = 0;
    // Turns the row's result into the experience kind: hit 0, miss 1, results 3 and 5 kind 2,
    // parry 3.
    switch (R.result) {
        case 2: kind = 1; break;
        case 3:
        case 5: kind = 2; break;
        case 4: kind = 3; break;
        default: kind = 0; break;
    }
    gain_battle_experience(user, target, art_slot, R.item, kind);
    gain_equipment_experience(target, R.item, user, art_slot);
    const CharacterStatsRecord& ts = g_character_stats[t];
    // Requires HP above 0 beforehand, so a unit that was already down gives no second reputation
    // change or defeat experience.
    if (hp_before > 0 && ts.current_hp <= 0) {
        // Trait 62 is handled in the branch after this one, and only when HP falls through 20
        // percent. With max_hp 500 the limit is 100: a drop from 120 to 90 recomputes the stats, a
        // drop from 90 to 50 does not.
        apply_battle_reputation(u, t, 2);
        gain_battle_experience(user, target, art_slot, R.item, 10);
    } else if (ts.current_hp > 0 && carries_trait(t, 62) && ts.current_hp * 100 <= ts.max_hp * 20 &&
               hp_before * 100 > ts.max_hp * 20) {
        compute_derived_stats(t, 1);
    }
    return 1;
}

void execute_art(int user, int cell, int art_slot, int single, int timing) {
    BattleUnitRecord* U = find_battle_unit(user);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || A == nullptr || !is_battle_cell(cell)) {
        // Clears the rows even though nothing is resolved, so results of an earlier art are not
        // read as this one's.
        for (HitResultRecord& r : g_hit_results) {
            int* ints = reinterpret_cast<int*>(&r);
            for (int i = 0; i < HIT_RESULT_CLEARED_INTS; ++i) ints[i] = 0;
        }
        return;
    }
    const int side = unit_code_side(user), slot = unit_code_slot(user);
    check_neighbour_support(30, user);
    check_neighbour_support(63, user);
    // A pending revival replaces the aimed cell with the one the revived unit is placed on; the
    // art then resolves there.
    if (U->revive_target != 0) cell = place_revived_unit(side, slot);
    if (!is_battle_cell(cell)) return;
    // Covers the user's whole side whatever cell is aimed at. Only fighting units are raised, and
    // a level of 53 or more is left as it is.
    if (art_support_code(*A, 0) == SUPPORT_REGENERATION_ALL) {
        for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
            const BattleUnitRecord& o = g_battle_sides[side].slots[s];
            if (o.character == 0 || o.down_state != UNIT_FIGHTING) continue;
            if (get_character_status(o.character, STATUS_REGEN) < REGENERATION_LEVEL)
                set_character_status(o.character, STATUS_REGEN, REGENERATION_LEVEL);
        }
    }
    for (HitResultRecord& r : g_hit_results) {
        int* ints = reinterpret_cast<int*>(&r);
        // Only the leading HIT_RESULT_CLEARED_INTS ints are zeroed; later fields of a row keep
        // their values.
        for (int i = 0; i < HIT_RESULT_CLEARED_INTS; ++i) ints[i] = 0;
    }

    const int kind = art_area_kind(*A);
    const int size = art_area_size(*A);
    int e = 0;
    if (kind <= 5 && occupied(cell)) {
        // Only a unit the side rule admitted fills row 0.
        e = resolve_art_target(cell, user, cell, art_slot, 0, timing);
        if (kind == 0) {
            const int t = unit_character(g_battle_grid[cell].occupant);
            // A side rule 1 art on a carrier of TRAIT_SPREAD also reaches the four adjacent units,
            // unless it is a revival. This does not depend on single.
            if (e == 1 && A->side_rule == 1 && art_support_code(*A, 1) != SUPPORT_REVIVE && t != 0 &&
                carries_trait(t, TRAIT_SPREAD)) {
                const int x = g_battle_grid[cell].x, y = g_battle_grid[cell].y;
                for (int n : {cell - 10, cell + 10, cell - 1, cell + 1}) {
                    if (!is_battle_cell(n) || !occupied(n)) continue;
                    const bool vertical = n == cell - 10 || n == cell + 10;
                    // A step of 1 or 10 in the index need not be a neighbour on screen, for
                    // instance at the end of a row, so the coordinates must line up too.
                    if (vertical ? g_battle_grid[n].x != x : g_battle_grid[n].y != y) continue;
                    const int kept = U->power_adjust;
                    // Lowered for this one call and restored straight after, so the adjustment
                    // does not leak into later actions.
                    U->power_adjust = SPREAD_POWER_ADJUST;
                    const int done = resolve_art_target(n, user, cell, art_slot, e, timing);
                    U->power_adjust = kept;
                    e += done;
                }
            }
        }
    }
    if (kind != 0 && single == 0) {
        if (kind >= 2 && kind <= 5) {
            // Wear in addition to the wear at the end of the function, for kind 2 arts with the
            // reach flag.
            if (kind == 2 && art_reach_wear_flag(*A) == 1) wear_battle_weapon(side, slot, art_slot);
            // Stops one short of HIT_RESULT_ROWS, so the last row is never filled here. The aimed
            // cell is skipped because it was resolved above.
            for (int c = 0; c < BATTLE_GRID_CELLS && e < HIT_RESULT_ROWS - 1; ++c) {
                if (c == cell || !occupied(c) || !in_area(kind, size, *A, U->cell, cell, c)) continue;
                e += resolve_art_target(c, user, cell, art_slot, e, timing);
            }
        }
    }
    if (kind >= 6 && kind <= 8) {
        // These kinds hit a single unit, chosen by pick_battle_target unless single forces the
        // aimed one; -1 or an empty cell resolves nothing.
        const int c = single != 0 ? (occupied(cell) ? cell : -1) : pick_battle_target(user, cell, A);
        if (occupied(c)) resolve_art_target(c, user, cell, art_slot, 0, timing);
    }
    wear_battle_weapon(side, slot, art_slot);
    // Done last, so every target is resolved before the user's HP is set to 0.
    if (art_support_code(*A, 0) == SUPPORT_SACRIFICE) g_character_stats[U->character].current_hp = 0;
}
