/*
 * Keeps the people that hunts are after on the map while their hunters are near, and counts battle
 * results toward fighting quests. update_hunt_targets passes running hunts to update_hunt_target,
 * which makes a target on one call and removes him on a later one, with TaskRecord.hunt_target
 * telling the two states apart. Separately, collect_battle_kills lists the fallen of one side and
 * calls credit_task_kills for tasks whose taker fought on the other. That step needs the battle to
 * be still current and its result set, since patrols are judged by the winner.
 */
#include "talk/hunt_targets.h"

#include "characters/organisation.h"
#include "characters/home_index.h"
#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/movement.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "talk/quest_boards.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int FIGHTING_SLOTS = 25;
constexpr int PATROL_REACH_CELLS = 41;
constexpr int CARRIED_CONTAINER = 5000000;
constexpr int STAY_LAIR_BOSS = 1;
constexpr int STAY_ROBBER = 3;

bool valid_character(int c) { return c >= 1 && c < CHARACTER_ROWS; }
bool valid_item(int item) { return item >= 1 && item < ITEM_ROWS; }

bool is_running(const TaskRecord& t) { return t.code > 0 && t.taker > 0 && task_state(t) == TASK_STATE_OPEN; }

int count_of(const TaskRecord& t) { return thousands_group(t.objective); }
// Rewrites just the thousands group of the objective: 3005000 becomes 3004000. A count of 0 stays
// 0, so crediting more kills than were asked for does no harm to the neighbouring digits.
void lower_count(TaskRecord& t) {
    int n = count_of(t) - 1;
    if (n < 0) n = 0;
    if (n > 99) n = 99;
    t.objective = t.objective / 1000000 * 1000000 + n * 1000 + t.objective % 1000;
}

int abs_int(int v) { return v < 0 ? -v : v; }

}  // namespace

void credit_task_kills(int task, int side, int slot, const int* defeated) {
    if (task < 1 || task > TASK_LAST || !is_battle_side_row(side) || slot < 0 || slot >= FIGHTING_SLOTS)
        return;
    TaskRecord& t = g_tasks[task];
    const int kind = task_kind(t);
    if (kind == TASK_KIND_EXTERMINATION) {
        for (int i = 0; i < FIGHTING_SLOTS && defeated[i] != 0; ++i) {
            const int c = defeated[i];
            // Each matching entry lowers the count by one, so three fallen of the wanted identity
            // in one battle count three times. The identity is compared after taking off 10000.
            if (valid_character(c) && g_characters[c].identity - 10000 == t.target) lower_count(t);
        }
    }
    if (kind != TASK_KIND_PATROL && kind != TASK_KIND_ERRAND_PATROL) return;
    const BattleRecord* battle = find_current_battle();
    if (!battle) return;
    const int side_number = side == battle->side0 ? 0 : (side == battle->side1 ? 1 : -1);
    const bool won = (side_number == 0 && battle->result == BATTLE_RESULT_SIDE0_WON) ||
                     (side_number == 1 && battle->result == BATTLE_RESULT_SIDE1_WON);
    const int taker = t.taker;
    if (!won || !valid_character(taker)) return;
    const int here = g_characters[taker].location;
    // The distance below is measured on the world map, so a taker whose location is not a world
    // cell gets no patrol credit.
    if (here < 0 || here >= 1000000) return;
    const int tx = here % WORLD_MAP_WIDTH * 32, ty = here / WORLD_MAP_WIDTH * 32;
    int target = 0;
    // The objective's millions choose how the target number is read: 2 makes it an area place, 3
    // an interior. Place 5 becomes location 1050000, which decode_location splits again to find
    // the site.
    if (t.objective / 1000000 == 2 && t.target >= 1 && t.target <= AREA_PLACE_LAST)
        target = 1000000 + t.target * 10000;
    else if (t.objective / 1000000 == 3 && t.target >= 1 && t.target < INTERIOR_ROWS)
        target = 10000000 + t.target * 10000;
    if (target == 0) return;
    int px = 0, py = 0;
    int map = 0, map_kind = 0, cell = 0;
    decode_location(target, map, map_kind, cell);
    const int site = map_kind == MAP_KIND_AREA ? g_area_places[map].site : g_interiors[map].site;
    location_to_pixel(site, px, py, 0);
    // Horizontal and vertical distance are added, not taken as a straight line. A sum of 1280
    // pixels gives 40 and counts, 1312 gives 41 and does not; a won battle lowers the count once,
    // however many fell.
    if ((abs_int(tx - px) + abs_int(ty - py)) / 32 < PATROL_REACH_CELLS) lower_count(t);
}

void collect_battle_kills(int beaten_side, int other_side) {
    if (!is_battle_side_row(beaten_side) || !is_battle_side_row(other_side)) return;
    // The extra element stays 0, so the list is terminated even when all 25 slots have fallen.
    int defeated[FIGHTING_SLOTS + 1] = {};
    int n = 0;
    for (int slot = 0; slot < FIGHTING_SLOTS; ++slot) {
        const int c = g_battle_sides[beaten_side].slots[slot].character;
        if (!valid_character(c)) continue;
        if (g_character_stats[c].current_hp > 0) break;
        defeated[n++] = c;
    }
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& t = g_tasks[row];
        if (!is_running(t) || count_of(t) <= 0) continue;
        for (int slot = 0; slot < FIGHTING_SLOTS; ++slot) {
            // The taker himself must have a slot on the side. The break after the first match
            // keeps a task from being credited twice for one battle.
            if (g_battle_sides[other_side].slots[slot].character != t.taker) continue;
            credit_task_kills(row, other_side, slot, defeated);
            break;
        }
    }
}

void update_hunt_target(int task) {
    if (task < 1 || task > TASK_LAST) return;
    TaskRecord& t = g_tasks[task];
    const int taker = t.taker;
    if (t.target_beaten == 1 || !valid_character(taker)) return;
    const int h = t.hunt_target;
    if (h != 0) {
        if (!valid_character(h)) {
            // A number that is no character row is just dropped; with the field back at 0, a later
            // call can make a new target.
            t.hunt_target = 0;
            return;
        }
        if (is_same_map(g_characters[taker].location, g_characters[h].location) == 1) return;
        // The link between target and treasure is undone on both sides before his row is erased.
        // The task keeps its own carried_item, so the next target made for it receives the same
        // item.
        g_characters[h].carried_item = 0;
        if (valid_item(t.carried_item) && g_items[t.carried_item].type != 0) {
            g_items[t.carried_item].container = 0;
            g_items[t.carried_item].owner = 0;
        }
        erase_character(h);
        t.hunt_target = 0;
        return;
    }
    if (t.target < 1 || t.target > AREA_PLACE_LAST) return;
    if (get_location_place(g_characters[taker].location) != t.target) return;
    const int spawn = find_town_area_location(t.target);
    if (spawn % 10000 == 0) return;  // no spawn cell: the target cannot stand anywhere
    const int e = create_character_from_unit_type(t.aux_id, 0);
    // When no character could be made, hunt_target is still 0 and the next call tries again.
    if (!valid_character(e)) return;
    CharacterRecord& c = g_characters[e];
    c.kind = CHARACTER_KIND_TEMPORARY;
    compute_derived_stats(e, 0);  // no longer a unit type's soldier, whose maximum HP is cut
    lead_own_party(e);
    t.value = spawn;
    write_character_location(c.location, spawn);
    // The home is written directly, so note_home_changed has to follow it.
    c.home = spawn;
    note_home_changed();
    // The target leads a party of his own on the spawn cell: the cell counts it until he is
    // erased (which takes it off again).
    int map = 0, kind = 0, cell = 0;
    decode_location(spawn, map, kind, cell);
    adjust_cell_occupancy(map, kind, cell, 1);
    create_map_actor(e);
    set_character_facing(1, e);
    // From here on the task counts as having its target: later calls take the release branch above
    // instead of making a second one.
    t.hunt_target = e;
    c.carried_item = valid_item(t.carried_item) ? t.carried_item : 0;
    // This holds the row of the task, not a length of time.
    c.removal_timer = task;
    c.stay = task_kind(t) == TASK_KIND_CLEAR_LAIR ? STAY_LAIR_BOSS : STAY_ROBBER;
    if (c.carried_item > 0 && g_items[c.carried_item].type != 0) {
        g_items[c.carried_item].container = CARRIED_CONTAINER;
        g_items[c.carried_item].owner = e;
    }
    if (is_on_player_map(c.location) == 1) show_map_actor(e);
}

namespace {

// Rows of the hunt kinds (lair and robber hunt), ascending, as of g_task_rows_version: a hunt
// row can only appear where a row is claimed or the table loaded, both of which bump it.
// Rows deleted since stay listed and are checked like any other on the pass.
int g_hunt_rows[TASK_LAST];
int g_hunt_row_count = 0;
int g_hunt_rows_version = -1;

bool is_hunt_kind(int kind) { return kind == TASK_KIND_CLEAR_LAIR || kind == TASK_KIND_ERRAND_ROBBER_HUNT; }

void rebuild_hunt_rows() {
    g_hunt_row_count = 0;
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& t = g_tasks[row];
        // Hunts without a taker are listed too, because being accepted need not change the
        // version. Whether a hunt is running is therefore tested on each pass, not here.
        if (t.code > 0 && is_hunt_kind(task_kind(t))) g_hunt_rows[g_hunt_row_count++] = row;
    }
    g_hunt_rows_version = g_task_rows_version;
}

}  // namespace

void update_hunt_targets() {
    if (g_hunt_rows_version != g_task_rows_version) rebuild_hunt_rows();
    for (int k = 0; k < g_hunt_row_count; ++k) {
        const int row = g_hunt_rows[k];
        const TaskRecord& t = g_tasks[row];
        // The kind is tested again because a listed row may have been deleted or changed since the
        // list was built.
        if (is_running(t) && is_hunt_kind(task_kind(t))) update_hunt_target(row);
    }
}
