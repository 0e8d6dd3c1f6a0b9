/*
 * Answers where units stand on the battle grid and makes the small changes that follow, such as
 * starting a step or placing a revived unit. A position is held twice, as the unit's cell and as
 * the occupant code of a grid record, and the queries pass between the two through unit codes.
 * Distances come from the cells' pixel x and y, and the side flag decides which way is forward. A
 * step takes two calls: can_move_to_cell decides, with find_acting_unit as the action lock, and
 * move_unit_to_cell acts without asking again.
 */
#include "battle/battle_grid.h"

#include <cstdlib>
#include <initializer_list>

#include "battle_objects/object_table.h"
#include "characters/derived_stats.h"
#include "characters/trait_queries.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"

namespace {

constexpr int CELL_PIXELS_ON_GRID = 40;
constexpr int TRAIT_BACK_SUPPORT = 30;
constexpr int TRAIT_SIDE_SUPPORT = 63;
constexpr int ART_COOLDOWN_SLOTS = 30;
constexpr int RIGHT_WEAPON_ART_SLOT = 24;
constexpr int CHARGE_TIME_DIGITS = 10000;  // cool_time: cool-down x 10000 + charge time

// ai_memory pairs the step writes: the swap flag (pair 1) and the cell left (pair 2).
void set_step_memory_pair(BattleUnitRecord& u, int index, int value) {
    u.ai_memory = set_packed_digit(u.ai_memory, 100, index, value, 4);
}

bool is_active(const BattleUnitRecord& u) { return u.character > 0 && u.down_state == UNIT_FIGHTING; }

// No bounds check here or in cell_y: the cell must already be known to lie on the grid.
int cell_x(int cell) { return g_battle_grid[cell].x; }
int cell_y(int cell) { return g_battle_grid[cell].y; }

// The x of the side's foremost active unit for the side flag, in slot order (a later unit
// counts only when strictly further forward); -1 when the side has no active unit.
int foremost_x(int side, int side_flag) {
    if (!is_battle_side_row(side)) return -1;
    int best = -1;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        if (!is_active(u) || !is_battle_cell(u.cell)) continue;
        const int x = cell_x(u.cell);
        // Forward is smaller x for side flag 0 and larger x for flag 1: units at x 240 and 280
        // give 240 for flag 0 and 280 for flag 1.
        if (best < 0 || (side_flag == 0 ? x < best : x > best)) best = x;
    }
    return best;
}

// The side row of the other side of the current battle, 0 when there is none.
int other_side_of(int side) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return 0;
    return side == battle->side0 ? battle->side1 : battle->side0;
}

// The unit standing on the cell, nullptr for an empty cell or a stale occupant.
const BattleUnitRecord* occupant_of(int cell) {
    return is_battle_cell(cell) ? find_battle_unit(g_battle_grid[cell].occupant) : nullptr;
}

bool ally_with_trait_on(int cell, const BattleUnitRecord& unit, int trait) {
    const BattleUnitRecord* other = occupant_of(cell);
    return other != nullptr && other->side_flag == unit.side_flag &&
           find_trait(other->character, trait) != -1;
}

}  // namespace

int place_revived_unit(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return 0;
    const BattleUnitRecord& reviver = g_battle_sides[side].slots[slot];
    const int from = reviver.cell;
    BattleUnitRecord* revived = find_battle_unit(reviver.revive_target);
    if (revived == nullptr || !is_battle_cell(from)) return from;
    int enemy_cell = 0;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        const BattleUnitRecord* u = occupant_of(cell);
        if (u != nullptr && u->side_flag != reviver.side_flag) enemy_cell = cell;
    }
    const int ex = cell_x(enemy_cell);
    int best = -1;
    int best_distance = 0;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        if (g_battle_grid[cell].occupant != 0) continue;
        const int x = cell_x(cell);
        // The strict comparison keeps the enemy's own column in play: with that enemy at x 200, a
        // reviver of side flag 0 skips x 160 but may use x 200.
        if (reviver.side_flag == 0 ? x < ex : x > ex) continue;
        const int distance = std::abs(x - cell_x(from)) + std::abs(cell_y(cell) - cell_y(from));
        if (best < 0 || distance < best_distance) {
            best = cell;
            best_distance = distance;
        }
    }
    if (best < 0) return from;
    revived->cell = best;
    g_battle_grid[best].occupant = reviver.revive_target;
    return best;
}

int is_front_line(int side, int slot) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side) || !is_battle_slot(slot)) return 0;
    const BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    if (battle->mode == BATTLE_MODE_UNSEEN) return unit.range_class == 0 ? 1 : 0;
    const int front = foremost_x(side, unit.side_flag);
    if (front < 0 || !is_battle_cell(unit.cell)) return 0;
    return cell_x(unit.cell) == front ? 1 : 0;
}

int is_between_fronts(int side, int cell) {
    if (!is_battle_side_row(side) || !is_battle_cell(cell)) return 0;
    const int flag = g_battle_sides[side].slots[0].side_flag == 1 ? 1 : 0;
    const int own = foremost_x(side, flag);
    const int other = foremost_x(other_side_of(side), 1 - flag);
    if (own < 0 || other < 0) return 0;
    const int x = cell_x(cell);
    // For flag 0 the own front has the higher x: own 280 and other 120 accept x 120 to 280. Once
    // the fronts have passed each other no x meets both bounds, and the answer is 0.
    if (flag == 0) return other <= x && x <= own ? 1 : 0;
    return own <= x && x <= other ? 1 : 0;
}

int find_nearest_enemy_cell(int unit_code) {
    const BattleRecord* battle = find_current_battle();
    const BattleUnitRecord* unit = find_battle_unit(unit_code);
    if (battle == nullptr || unit == nullptr || !is_battle_cell(unit->cell)) return -1;
    // Relies on side0 holding the units of side flag 0 and side1 those of flag 1;
    // battle_scene_begin picks the enemy side by the same rule.
    const int enemies = unit->side_flag == 1 ? battle->side0 : battle->side1;
    if (!is_battle_side_row(enemies)) return -1;
    const int x = cell_x(unit->cell);
    int best = -1;
    int best_dx = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& e = g_battle_sides[enemies].slots[slot];
        if (!is_active(e) || !is_battle_cell(e.cell)) continue;
        const int dx = std::abs(cell_x(e.cell) - x);
        if (best < 0 || dx < best_dx) {
            best = e.cell;
            best_dx = dx;
        }
    }
    return best;
}

void reset_art_cooldowns(int character, int mode) {
    if (!is_character_id(character) || (mode != 0 && mode != 1)) return;
    ArtRecord* arts = g_arts[character];
    if (mode == 1) {
        const BattleRecord* battle = find_current_battle();
        const bool practice = battle != nullptr && battle_tempo_cooldown_reset(*battle) == 2;
        if (practice && arts[RIGHT_WEAPON_ART_SLOT].cool_time / CHARGE_TIME_DIGITS > 0) return;
    }
    for (int slot = 0; slot < ART_COOLDOWN_SLOTS; ++slot) {
        ArtRecord& art = arts[slot];
        if (art.art_type <= 0) continue;
        const int charge_time = art.cool_time % CHARGE_TIME_DIGITS;
        // Keeps the charge time and drops the cool-down above it: in mode 1, 30045 (cool-down 3,
        // charge time 45) becomes 45, while 30000 has no charge time and is left to mode 0, which
        // makes it 0.
        if ((mode == 0) == (charge_time == 0)) art.cool_time = charge_time;
    }
}

int check_neighbour_support(int trait, int unit_code) {
    BattleUnitRecord* unit = find_battle_unit(unit_code);
    if (unit == nullptr || !is_battle_cell(unit->cell)) return 0;
    const int cell = unit->cell;
    if (trait == TRAIT_BACK_SUPPORT) {
        // Cleared before the search so that a digit from an earlier call does not outlive the ally
        // that earned it.
        set_unit_guts_behind(*unit, 0);
        // Cells run ten to a row, so 1 is the next column and -9, -19, 11 and 21 are that same
        // column one or two rows away. Behind means higher x for side flag 0, the first list, and
        // lower x for flag 1.
        constexpr int BEHIND[2][5] = {{1, -9, -19, 11, 21}, {-1, -11, -21, 9, 19}};
        for (int offset : BEHIND[unit->side_flag == 1 ? 1 : 0]) {
            const int n = cell + offset;
            // Guards the row ends: 19 + 1 is cell 20, which is column 0 of the next row, nine
            // columns away, so its x is too far off.
            if (!is_battle_cell(n) || std::abs(cell_x(n) - cell_x(cell)) > CELL_PIXELS_ON_GRID) continue;
            if (!ally_with_trait_on(n, *unit, trait)) continue;
            set_unit_guts_behind(*unit, 1);
            return 1;
        }
        return 0;
    }
    if (trait == TRAIT_SIDE_SUPPORT) {
        set_unit_guts_beside(*unit, 0);
        constexpr int AROUND[8] = {-10, 10, -1, 1, -11, -9, 9, 11};
        for (int k = 0; k < 8; ++k) {
            const int n = cell + AROUND[k];
            if (!is_battle_cell(n)) continue;
            const int distance = std::abs(cell_x(n) - cell_x(cell)) + std::abs(cell_y(n) - cell_y(cell));
            // One cell for the straight neighbours (k 0 to 3), two for the diagonals, which cost a
            // column plus a row. From cell 19 the offset -9 gives 10, the far end of the same row,
            // and is rejected.
            if (distance > (k < 4 ? CELL_PIXELS_ON_GRID : 2 * CELL_PIXELS_ON_GRID)) continue;
            if (!ally_with_trait_on(n, *unit, trait)) continue;
            set_unit_guts_beside(*unit, 1);
            return 1;
        }
        return 0;
    }
    return 0;
}

int test_cell_outside_art_area(int cell, int user, int art_slot, int centre) {
    const BattleUnitRecord* target = occupant_of(cell);
    const BattleUnitRecord* unit = find_battle_unit(user);
    if (target == nullptr || unit == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return 1;
    const ArtRecord& art = g_arts[unit->character][art_slot];
    if (art.side_rule == 0 && target->side_flag == unit->side_flag) return 1;
    if (art.side_rule == 1 && target->side_flag != unit->side_flag) return 1;
    const int kind = millions_part(art.area);
    const int size = thousands_group(art.area);
    // Other kinds have no geometry: an occupant that passes the side rule is a valid target, even
    // when centre is off the grid.
    if (kind != 2 && kind != 4 && kind != 5) return 0;
    if (!is_battle_cell(centre)) return 1;
    const int x = cell_x(cell), y = cell_y(cell);
    const int cx = cell_x(centre), cy = cell_y(centre);
    switch (kind) {
        case 2: return std::abs(x - cx) <= size * CELL_PIXELS_ON_GRID ? 0 : 1;
        case 4: {
            if (!is_battle_cell(unit->cell)) return 1;
            const int ux = cell_x(unit->cell), uy = cell_y(unit->cell);
            // Kind 4 measures from the user, and centre gives just the direction: with the user at
            // x 200 and centre at 120, a target at 240 is behind and refused. A centre in the
            // user's own column rules out neither direction.
            if ((cx < ux && ux < x) || (x < ux && ux < cx)) return 1;
            const int columns = std::abs(x - ux) / CELL_PIXELS_ON_GRID;
            if (columns < millions_part(art.range) || columns > thousands_group(art.range)) return 1;
            return std::abs(y - uy) / CELL_PIXELS_ON_GRID <= size ? 0 : 1;
        }
        default: return (std::abs(x - cx) + std::abs(y - cy)) / CELL_PIXELS_ON_GRID <= size ? 0 : 1;
    }
}

int find_acting_unit() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return 0;
    // The first pass looks on both sides for a running action object, the second for a high wait
    // counter, so a unit whose effect runs wins over an earlier slot that is merely waiting.
    for (int pass = 0; pass < 2; ++pass) {
        for (int side : {battle->side0, battle->side1}) {
            if (!is_battle_side_row(side)) continue;
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
                const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
                if (u.character == 0) continue;
                if (pass == 0 ? u.action_object > 0 : u.wait_counter >= 25) return make_unit_code(side, slot);
            }
        }
    }
    return 0;
}

int find_player_unit() {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return 0;
    for (int side : {b->side0, b->side1}) {
        if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character != 0 && u.player_controlled == 1) {
                b->player_unit = make_unit_code(side, slot);
                return u.character;
            }
        }
    }
    return 0;
}

int can_move_to_cell(int cell, int unit) {
    const BattleUnitRecord* u = find_battle_unit(unit);
    if (u == nullptr || !is_battle_cell(cell) || !is_battle_cell(u->cell)) return 0;
    if (u->down_state != 0 || cell == u->cell || u->wait_counter != 0) return 0;
    const BattleGridCellRecord& from = g_battle_grid[u->cell];
    const BattleGridCellRecord& to = g_battle_grid[cell];
    // One cell in a straight line, as a diagonal measures 80. This also refuses a step across a
    // row end, such as cell 20 to cell 19.
    if (std::abs(from.x - to.x) + std::abs(from.y - to.y) > 40) return 0;
    if (!is_character_id(u->character) || g_character_stats[u->character].current_ap < 5) return 0;
    if (find_acting_unit() != 0) return 0;
    // Walks the whole target column: for cell 37 it reads 7, 17, 27 and so on, and one enemy in it
    // blocks the step. An ally on the cell does not, since the move swaps the two.
    for (int row = 0; row < BATTLE_GRID_ROWS; ++row) {
        const BattleUnitRecord* other =
            find_battle_unit(g_battle_grid[row * BATTLE_GRID_COLUMNS + cell % 10].occupant);
        if (other != nullptr && other->side_flag != u->side_flag) return 0;
    }
    return 1;
}

// Neither cell nor occupant is written here; each step object carries its unit in owner and the
// destination in value. Another unit on the cell is taken for an ally without a test, which holds
// because can_move_to_cell refuses columns with an enemy in them.
void move_unit_to_cell(int unit, int cell) {
    BattleUnitRecord* u = find_battle_unit(unit);
    if (u == nullptr || !is_battle_cell(cell)) return;
    const int old_cell = u->cell;
    set_step_memory_pair(*u, 2, old_cell);
    const int ally_code = g_battle_grid[cell].occupant;
    BattleUnitRecord* ally = ally_code != unit ? find_battle_unit(ally_code) : nullptr;
    if (ally != nullptr) set_step_memory_pair(*ally, 1, 10);
    // One object for the unit and, if an ally stood there, a second that sends the ally to the
    // cell being left. The ally pays no ST or AP.
    for (int i = 0; i < (ally != nullptr ? 2 : 1); ++i) {
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = OBJECT_TYPE_UNIT_STEP;
        o.layer = EFFECT_LAYER_LOGIC;
        o.lifetime = BATTLE_OBJECT_PERMANENT;
        o.owner = i == 0 ? unit : ally_code;
        o.value = i == 0 ? cell : old_cell;
    }
    if (is_character_id(u->character)) {
        CharacterStatsRecord& st = g_character_stats[u->character];
        st.current_st -= 1;
        st.current_ap -= 5;
        clamp_current_stats(u->character);
    }
}
