/*
 * Counts the fighters waiting on each side of the current battle, moves them into empty or fallen
 * slots, and creates summoned fighters. count_battle_reserves fills the per-side counts that
 * bring_in_reserves checks before it seats anyone. In a shown battle place_side_reserves collects
 * candidates and offers them the free cells, while an unseen battle goes through
 * bring_in_unseen_reserves. Reserves seated here and summons both end in enter_unit_slot, which
 * releases the old fighter, rebuilds the slot and keeps the grid, character and battle records in
 * step.
 */
#include "battle/reserves.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle_grid.h"
#include "battle/battle_setup.h"
#include "battle/party_services.h"
#include "battle/unseen_rounds.h"
#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/superiors_index.h"
#include "government/soldier_units.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int SUMMON_COPY_LEADER = 196;
constexpr int SUMMON_TYPE_109 = 204;
constexpr int SUMMON_TYPE_32 = 205;
// Sits just below TEMPLATE_IDENTITY_FIRST, so enter_unit_slot does not look up a formation cell
// for a summon.
constexpr int SUMMON_IDENTITY = 10000;
constexpr int SUMMON_SERIAL = 99999999;
constexpr int SUMMON_MARCH_STATE = 2000000;
constexpr int TEMPLATE_IDENTITY_FIRST = 10001;
constexpr int TEMPLATE_IDENTITY_LAST = 10349;
constexpr int GRID_COLUMN_PIXELS = 40;
constexpr int FREE_CELL_ENTRIES = 50;
constexpr int SOLDIER_RETURNED = 2;  // state millions: sent into this battle and back

bool is_soldier_row(int u) { return u >= 1 && u <= SOLDIER_UNIT_LAST; }

bool is_live_character(int c) {
    if (!is_character_id(c)) return false;
    const int state = g_characters[c].state;
    return state != CHARACTER_STATE_EMPTY && state != CHARACTER_STATE_GONE;
}

// A soldier unit that may still be sent in: it has HP left and is not fighting or back.
bool is_available_soldier(int u) {
    if (!is_soldier_row(u)) return false;
    const SoldierUnitRecord& s = g_soldier_units[u];
    return s.type_owner > 0 && millions_part(s.condition) > 0 && millions_part(s.status) == 0;
}

// 1 when the character joined the current battle (either side); its side flag in *flag.
bool joined_current_battle(const CharacterRecord& ch, int* flag) {
    // Most characters are in no battle: that test needs no division.
    if (ch.battle_join == 0 || g_current_battle < 1 || battle_join_row(ch.battle_join) != g_current_battle)
        return false;
    *flag = battle_join_side_flag(ch.battle_join);
    // Any other flag counts as not joined, so callers can index the two-entry reserves array with
    // it.
    return *flag == 0 || *flag == 1;
}

// Slot 0 carries the flag for the whole side. Every value but 1 reads as 0, which keeps the result
// a valid index into reserves.
int side_flag_of(int side) { return g_battle_sides[side].slots[0].side_flag == 1 ? 1 : 0; }

bool is_ranged_type(int type) {
    return type >= 1 && type <= UNIT_TYPE_LAST && g_unit_types[type].formation_role != 0;
}

// RESERVE_PASS_ANY falls through to true, so the last pass takes whoever the first two left over.
bool fits_pass(bool ranged, int pass) {
    if (pass == RESERVE_PASS_MELEE) return !ranged;
    if (pass == RESERVE_PASS_RANGED) return ranged;
    return true;
}

void clear_object_row(int row) {
    if (row >= 1 && row < BATTLE_OBJECT_ROWS) g_battle_objects[row] = BattleObjectRecord{};
}

// The fighter p leaves the slot: a soldier unit's fighter returns its condition to the
// unit (or the unit is deleted when the fighter died), and a template fighter that stands
// on no map (soldier fighters and summons) is erased.
void release_replaced_fighter(const BattleUnitRecord& unit, int p) {
    CharacterRecord& ch = g_characters[p];
    // Done for every kind of character: collect_spoils later uses battle_unit 0 to find joined
    // fighters who no longer hold a slot.
    ch.battle_unit = 0;
    if (ch.kind != CHARACTER_KIND_TEMPLATE) return;
    // For a template fighter profile_id holds the soldier unit's row; a summon has 0 here and
    // skips the write-back.
    const int soldier = ch.profile_id;
    if (soldier > 0 && is_soldier_row(soldier) && g_soldier_units[soldier].type_owner > 0) {
        if (unit.down_state == UNIT_FALLEN || g_character_stats[p].current_hp <= 0) {
            delete_soldier_unit(soldier);
        } else {
            // The condition must be stored before erase_character below, since the fighter's
            // record is its source.
            store_soldier_unit_condition(p, 1);
            SoldierUnitRecord& s = g_soldier_units[soldier];
            // A nonzero state fails is_available_soldier, so a unit that came back is not sent in
            // again while this state stands.
            s.status = set_millions_part(s.status, SOLDIER_RETURNED);
        }
    }
    if (ch.map_object > 0 && ch.stay != 2) return;
    erase_character(p);
}

}  // namespace

void count_battle_reserves() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    // Both counts restart from zero, so a recount replaces the decrements made by enter_unit_slot.
    battle->reserves[0] = 0;
    battle->reserves[1] = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        int flag = 0;
        if (!joined_current_battle(ch, &flag)) continue;  // the cheap test first
        if (!is_live_character(c) || g_character_stats[c].current_hp <= 0) continue;
        const int hold = character_battle_hold(ch);
        if (hold != 1 && hold != 2) continue;
        // A leader with digit 2 counts itself and its available units, one with digit 1 only its
        // units. With three available units that gives 4 and 3.
        if (hold == 2) ++battle->reserves[flag];
        const FollowerListRecord& list = g_followers[c];
        if (list.count <= 0) continue;
        for (int k = 0; k < FOLLOWER_SLOTS; ++k)
            if (is_available_soldier(list.units[k])) ++battle->reserves[flag];
    }
}

int find_reserve_slot(int side) {
    if (!is_battle_side_row(side)) return -1;
    // Starts at 1 because slot 0 holds the side's leader and the flag that side_flag_of reads; a
    // reserve must not replace it.
    for (int slot = 1; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        if (u.character == 0 || u.down_state > 0) return slot;
    }
    return -1;
}

void bring_in_reserves() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    const bool unseen = battle->mode == BATTLE_MODE_UNSEEN;
    // An unseen battle does not wait for the acting unit; a shown one lets nobody in until that
    // unit is done.
    if (!unseen && find_acting_unit() != 0) return;
    if (battle->reserves[0] < 1 && battle->reserves[1] < 1) return;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side) || battle->reserves[side_flag_of(side)] < 1) continue;
        int free_slots = 0;
        for (int slot = 1; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            // The same test as in find_reserve_slot, so a count above 0 means that search will
            // succeed.
            if (u.character == 0 || u.down_state > 0) ++free_slots;
        }
        if (free_slots < 1) continue;
        if (unseen) {
            bring_in_unseen_reserves(side);
        } else {
            place_side_reserves(side, free_slots);
        }
    }
}

void collect_reserve_candidates(int* characters, int side, int* soldiers) {
    characters[0] = 0;
    soldiers[0] = 0;
    if (!is_battle_side_row(side)) return;
    const int wanted = side_flag_of(side);
    int nc = 0, ns = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        int flag = 0;
        if (!is_live_character(c) || !joined_current_battle(ch, &flag) || flag != wanted) continue;
        const int hold = character_battle_hold(ch);
        // One entry is kept back for the closing 0, so at most RESERVE_CHARACTER_CANDIDATES - 1
        // characters are listed. The soldier list below does the same.
        if (hold == 2 && g_character_stats[c].current_hp > 0 && nc < RESERVE_CHARACTER_CANDIDATES - 1)
            characters[nc++] = c;
        if (hold != 1 && hold != 2) continue;
        const FollowerListRecord& list = g_followers[c];
        for (int k = 0; k < FOLLOWER_SLOTS && ns < RESERVE_SOLDIER_CANDIDATES - 1; ++k)
            if (is_available_soldier(list.units[k])) soldiers[ns++] = list.units[k];
    }
    characters[nc] = 0;
    soldiers[ns] = 0;
}

// Makes three passes over the side's free cells: melee on the front column, ranged on any cell,
// then anyone. free_slots is only a guard here; the real limit is find_reserve_slot, which the
// enter functions call again for each attempt.
void place_side_reserves(int side, int free_slots) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side) || free_slots < 1) return;
    const int flag = side_flag_of(side);
    // The column of the nearest enemy; without one the middle line of the grid.
    const int nearest = find_nearest_enemy_cell(make_unit_code(side, 0));
    // Side flag 0 owns the columns with x above this line, flag 1 those below it. Without an
    // enemy, flag 0 gets 160 and its front column is 200, while flag 1 gets 200 and its front
    // column is 160.
    const int x = is_battle_cell(nearest) ? g_battle_grid[nearest].x : (flag == 0 ? 160 : 200);
    // Static, so these large lists stay off the stack. collect_reserve_candidates rewrites them on
    // each call, and nothing may rely on their contents between calls.
    static int characters[RESERVE_CHARACTER_CANDIDATES];
    static int soldiers[RESERVE_SOLDIER_CANDIDATES];
    collect_reserve_candidates(characters, side, soldiers);

    int cells[FREE_CELL_ENTRIES];
    bool front[FREE_CELL_ENTRIES];
    int n = 0;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        const int cx = g_battle_grid[cell].x;
        const bool own = flag == 0 ? cx > x : cx < x;
        if (!own || g_battle_grid[cell].occupant != 0) continue;
        cells[n] = cell;
        // The front is the single column next to the dividing line: with x at 160 and flag 0, only
        // cells at 200 qualify.
        front[n] = cx == (flag == 0 ? x + GRID_COLUMN_PIXELS : x - GRID_COLUMN_PIXELS);
        ++n;
    }
    bool used[FREE_CELL_ENTRIES] = {};
    for (int pass = RESERVE_PASS_MELEE; pass <= RESERVE_PASS_ANY; ++pass) {
        for (int i = 0; i < n; ++i) {
            if (used[i] || (pass == RESERVE_PASS_MELEE && !front[i])) continue;
            // The || stops at the first success, so a character is tried only when no soldier unit
            // could enter, and one cell admits one fighter.
            if (enter_reserve_soldier(side, soldiers, cells[i], pass) == 1 ||
                enter_reserve_character(side, characters, cells[i], pass) == 1)
                used[i] = true;
            // Read again after each attempt, because enter_unit_slot lowers the count whenever a
            // reserve is seated.
            if (g_battles[g_current_battle].reserves[flag] <= 0) break;
        }
    }
}

int enter_reserve_character(int side, int* characters, int cell, int pass) {
    const int slot = find_reserve_slot(side);
    if (slot < 0) return 0;
    for (int i = 0; i < RESERVE_CHARACTER_CANDIDATES && characters[i] >= 1; ++i) {
        const int c = characters[i];
        // An entered character is overwritten with a positive marker, not 0, because a value below
        // 1 would end the list and hide the candidates behind it.
        if (c == RESERVE_ENTERED_CHARACTER || !is_character_id(c)) continue;
        if (!fits_pass(is_ranged_fighter(c) == 1, pass)) continue;
        enter_unit_slot(side, slot, c, cell, ENTER_SLOT_RESERVE);
        characters[i] = RESERVE_ENTERED_CHARACTER;
        return 1;
    }
    return 0;
}

int enter_reserve_soldier(int side, int* soldiers, int cell, int pass) {
    const int slot = find_reserve_slot(side);
    if (slot < 0) return 0;
    for (int i = 0; i < RESERVE_SOLDIER_CANDIDATES && soldiers[i] >= 1; ++i) {
        const int u = soldiers[i];
        // Availability is checked again because the unit's record may have changed since the list
        // was filled, for example when release_replaced_fighter marked it as returned.
        if (u == RESERVE_ENTERED_SOLDIER || !is_available_soldier(u)) continue;
        const SoldierUnitRecord& s = g_soldier_units[u];
        if (!fits_pass(is_ranged_type(soldier_unit_type(s)), pass)) continue;
        const int owner = soldier_unit_owner(s);
        const bool owner_is_character = owner >= 1 && owner <= CHARACTER_LAST;
        // A unit led by a character enters only while its owner's digit is 1. Units of an owner
        // with digit 2 are counted and listed, but passed over here. An owner outside the
        // character rows sets no such condition.
        if (owner_is_character && character_battle_hold(g_characters[owner]) != 1) continue;
        const int c = create_unit_fighter(u, owner_is_character ? owner : 0);
        // No fighter could be made for this unit, so the next candidate is tried and this one
        // keeps its list entry.
        if (c == 0) continue;
        enter_unit_slot(side, slot, c, cell, ENTER_SLOT_RESERVE);
        soldiers[i] = RESERVE_ENTERED_SOLDIER;
        return 1;
    }
    return 0;
}

// Replaces whatever the slot holds with character c. The old fighter, its grid cell and its
// display objects are all found through the old slot record, so they must be dealt with before
// that record is reset. Slot 0 is refused because the new record copies its side flag from there.
void enter_unit_slot(int side, int slot, int c, int cell, int mode) {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side) || slot < 1 || !is_battle_slot(slot) ||
        !is_character_id(c))
        return;
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    const int code = make_unit_code(side, slot);
    const bool shown = battle->mode != BATTLE_MODE_UNSEEN;

    const int previous = unit.character;
    // Runs while unit.down_state still describes the old fighter, as that decides whether its
    // soldier unit is deleted or kept.
    if (is_character_id(previous) && previous != c) release_replaced_fighter(unit, previous);
    // True only when this slot's own unit stands on the cell. For a cell that was free it is
    // false, and place_unit_on_grid does the placing.
    const bool taken_over = is_battle_cell(cell) && g_battle_grid[cell].occupant == code;
    if (taken_over) g_battle_grid[cell].occupant = 0;
    // A unit still standing on another cell leaves it.
    if (unit.character != 0 && is_battle_cell(unit.cell) && g_battle_grid[unit.cell].occupant == code)
        g_battle_grid[unit.cell].occupant = 0;

    if (unit.character != 0) {
        if (shown && unit.actor >= 1 && unit.actor < BATTLE_OBJECT_ROWS) {
            // The trail row is read from the actor's object, so it has to be cleared before the
            // actor itself.
            clear_object_row(g_battle_objects[unit.actor].trail);
            clear_object_row(unit.actor);
        }
    }
    unit = BattleUnitRecord{};
    unit.character = c;
    unit.side_flag = g_battle_sides[side].slots[0].side_flag;

    CharacterRecord& ch = g_characters[c];
    if (taken_over) {
        unit.cell = cell;
        g_battle_grid[cell].occupant = code;
    } else {
        // Identities 10001 to 10349 map to unit numbers 1 to 349, so 10005 asks for the formation
        // cell of unit 5. It is set first, ahead of the placing below.
        if (ch.kind == CHARACTER_KIND_TEMPLATE && ch.identity >= TEMPLATE_IDENTITY_FIRST &&
            ch.identity <= TEMPLATE_IDENTITY_LAST)
            ch.formation_cell = get_formation_cell_for_unit(ch.identity - SUMMON_IDENTITY, side);
        place_unit_on_grid(side, slot);
    }
    if (c == g_player) {
        unit.player_controlled = 1;
        battle->player_unit = code;
    }
    // The slot names the character and the character names the slot; both links must change
    // together.
    ch.battle_unit = code;
    ch.battle_join = make_battle_join(g_current_battle, unit.side_flag);
    init_battle_unit(side, slot, mode == ENTER_SLOT_SUMMON ? UNIT_ENTRY_NONE : UNIT_ENTRY_REINFORCEMENT);
    if (!shown) set_unit_range_class(side, slot);
    // Summons were never counted as reserves, so only reserve entries lower the count.
    if (mode == ENTER_SLOT_RESERVE) {
        const int flag = unit.side_flag == 1 ? 1 : 0;
        --battle->reserves[flag];
    }
}

// Creates the character first, then looks for a slot, and dresses the newcomer as a template
// fighter so that release_replaced_fighter can erase it later. An art other than the three known
// ones leaves n at 0 and nothing happens.
void summon_unit(int unit_code, int art_slot, int cell) {
    const BattleRecord* battle = find_current_battle();
    const BattleUnitRecord* summoner = find_battle_unit(unit_code);
    if (battle == nullptr || summoner == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return;
    const int side = unit_code_side(unit_code);
    const int m = summoner->character;
    if (!is_character_id(m) || m >= ART_CHARACTER_ROWS) return;
    const int art_id = g_arts[m][art_slot].art_type;

    int n = 0;
    if (art_id == SUMMON_COPY_LEADER) {
        // The copy is taken from slot 0 of the opposing side, whichever of the two sides the
        // summoner is on.
        const int other = side == battle->side0 ? battle->side1 : battle->side0;
        const int leader = is_battle_side_row(other) ? g_battle_sides[other].slots[0].character : 0;
        if (is_character_id(leader)) n = copy_character(0, leader);
    } else {
        const int type = art_id == SUMMON_TYPE_109 ? 109 : art_id == SUMMON_TYPE_32 ? 32 : 0;
        // A type missing from the table makes nobody.
        if (type >= 1 && type <= UNIT_TYPE_LAST && g_unit_types[type].level > 0)
            n = create_character_from_unit_type(type, 0);
    }
    if (!is_character_id(n)) return;
    const int slot = find_reserve_slot(side);
    if (slot < 0) {
        // The new character has no place to go, so its row is given back at once.
        erase_character(n);
        return;
    }

    CharacterRecord& ch = g_characters[n];
    PartyRecord& party = g_parties[n];
    // The summon leads a party of one, whose row number equals its own character number.
    party = PartyRecord{};
    party.members[0] = n;
    party.count = 1;
    ch.party = n;
    // The summoner is packed in above the last four digits: summoner 12 gives 120000. The change
    // has to be announced through note_superiors_changed.
    ch.superiors = m * 10000;
    note_superiors_changed();
    ch.state = CHARACTER_STATE_NORMAL;
    ch.identity = SUMMON_IDENTITY;
    ch.serial = SUMMON_SERIAL;
    // With profile_id 0, kind template and map_object 0, release_replaced_fighter touches no
    // soldier unit and erases the summon.
    ch.profile_id = 0;
    ch.kind = CHARACTER_KIND_TEMPLATE;
    ch.march_state = SUMMON_MARCH_STATE;
    ch.battle_join = g_characters[m].battle_join;
    ch.map_object = 0;
    // Four fifths of the summoner's level, rounded down: level 37 gives 2960 / 100 = 29.
    ch.level = g_characters[m].level * 80 / 100;
    CharacterGrowthRecord& growth = g_character_growth[n];
    // Only entries already above 0 are levelled, so whatever the source lacked stays lacking. At
    // level 29 each becomes 2900.
    for (int k = 1; k <= 49; ++k)
        if (growth[k] > 0) growth[k] = ch.level * 100;
    if (art_id == SUMMON_COPY_LEADER) {
        for (int k = 0; k < 14; ++k) {
            const int colour = g_sprite_colours[n][k];
            // A colour packs three decimal digits per channel. Each channel is cut to a third and
            // kept at 1 or more: 255205002 becomes 85, 68 and 1, stored as 85068001.
            int r = colour / 1000000 % 1000 / 3, g = colour / 1000 % 1000 / 3, b = colour % 1000 / 3;
            if (r < 1) r = 1;
            if (g < 1) g = 1;
            if (b < 1) b = 1;
            g_sprite_colours[n][k] = r * 1000000 + g * 1000 + b;
        }
    }
    // Must follow the level and growth changes, so that the stats are worked out from the reduced
    // values.
    compute_derived_stats(n, 0);
    enter_unit_slot(side, slot, n, cell, ENTER_SLOT_SUMMON);
}
