#include "field/model/allocators.h"

#include <cstring>

#include "characters/character_tables.h"
#include "kit.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"

namespace {

// Scan ranges (inclusive) and the ints cleared on a claim.
constexpr int BATTLE_SIDE_LAST = 301;
constexpr int SIDE_SLOTS_CLEARED = 25;  // slots 0 .. 24; 25 and 26 untouched
constexpr int SIDE_SLOT_CLEARED_INTS = 40;
constexpr int BATTLE_LAST = 299;
constexpr int BATTLE_CLEARED_INTS = 50;
constexpr int CHARACTER_ALLOC_FIRST = 500;
constexpr int ITEM_ALLOC_LAST = 99999;
constexpr int TASK_ALLOC_LAST = 9999;
constexpr int TASK_ALLOC_CLEARED_INTS = 30;
constexpr int MAP_OBJECT_ALLOC_LAST = 79998;
constexpr int MAP_OBJECT_ALLOC_CLEARED_INTS = 10;
constexpr int SOLDIER_ALLOC_LAST = 39999;
constexpr int SOLDIER_ALLOC_CLEARED_INTS = 4;
constexpr int MAP_EFFECT_ALLOC_LAST = 297;
constexpr int MAP_EFFECT_ALLOC_CLEARED_INTS = 50;

static_assert(BATTLE_SIDE_LAST < BATTLE_SIDE_ROWS && BATTLE_LAST < BATTLE_ROWS);
static_assert(ITEM_ALLOC_LAST < ITEM_ROWS && TASK_ALLOC_LAST < TASK_ROWS);
static_assert(MAP_OBJECT_ALLOC_LAST < MAP_OBJECT_ROWS && SOLDIER_ALLOC_LAST < SOLDIER_UNIT_ROWS);
static_assert(MAP_EFFECT_ALLOC_LAST < MAP_EFFECT_ROWS && CHARACTER_LAST < CHARACTER_ROWS);
static_assert(sizeof(BattleUnitRecord) >= SIDE_SLOT_CLEARED_INTS * 4);
static_assert(sizeof(BattleRecord) >= BATTLE_CLEARED_INTS * 4);
static_assert(sizeof(TaskRecord) >= TASK_ALLOC_CLEARED_INTS * 4);
static_assert(sizeof(MapObjectRecord) >= MAP_OBJECT_ALLOC_CLEARED_INTS * 4);
static_assert(sizeof(SoldierUnitRecord) >= SOLDIER_ALLOC_CLEARED_INTS * 4);
static_assert(sizeof(MapEffectRecord) >= MAP_EFFECT_ALLOC_CLEARED_INTS * 4);

// First int of a record (every table's "free" marker).
template <typename Record>
int first_int(const Record& r) {
    int v;
    std::memcpy(&v, &r, sizeof v);
    return v;
}

template <typename Record>
void clear_ints(Record& r, int count) {
    std::memset(static_cast<void*>(&r), 0, static_cast<std::size_t>(count) * 4);
}

// Side flag (BattleUnitRecord int 26) of the unit a code names, or -1 when the
// code names no slot of the side table.
int unit_side_flag(int unit) {
    int side = unit / UNIT_CODE_SIDE;
    int slot = unit % UNIT_CODE_SIDE;
    if (side < 0 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_SLOTS) return -1;
    return g_battle_sides[side].slots[slot].side_flag;
}

}  // namespace

int alloc_battle_side() {
    for (int row = 1; row <= BATTLE_SIDE_LAST; ++row) {
        BattleSideRecord& side = g_battle_sides[row];
        if (first_int(side.slots[0]) != 0) continue;
        for (int slot = 0; slot < SIDE_SLOTS_CLEARED; ++slot)
            clear_ints(side.slots[slot], SIDE_SLOT_CLEARED_INTS);
        return row;
    }
    return 0;
}

int alloc_battle() {
    for (int row = 1; row <= BATTLE_LAST; ++row) {
        if (first_int(g_battles[row]) != 0) continue;
        clear_ints(g_battles[row], BATTLE_CLEARED_INTS);
        return row;
    }
    return 0;
}

int alloc_character_row() {
    for (int row = CHARACTER_ALLOC_FIRST; row <= CHARACTER_LAST; ++row) {
        if (g_characters[row].state != CHARACTER_STATE_EMPTY) continue;
        erase_character(row);
        return row;
    }
    return 0;
}

// How far ahead of the free-row search its rows are asked for.
constexpr int FREE_ROW_SCAN_AHEAD = 32;

// The rows below the hint all hold items, so the first free row is never below it. The row
// found stays the hint: the caller fills it, and the next search steps past it.
int find_free_item_row() {
    const int first = g_item_free_hint < 1 ? 1 : g_item_free_hint;
    for (int row = first; row <= ITEM_ALLOC_LAST; ++row) {
        // The rows past the hint are often taken for hundreds of rows: the prefetch asks for
        // the type int of rows ahead (one line of each 168-byte row), which the hardware
        // fetches too late at this stride. It only warms the cache.
        if (row + FREE_ROW_SCAN_AHEAD <= ITEM_ALLOC_LAST)
            __builtin_prefetch(&g_items[row + FREE_ROW_SCAN_AHEAD]);
        if (g_items[row].type == 0) {
            g_item_free_hint = row;
            return row;
        }
    }
    // A row freed without lowering the hint would be missed above: before the table is called
    // full, the rows below the hint are searched too.
    for (int row = 1; row < first; ++row) {
        if (g_items[row].type == 0) {
            g_item_free_hint = row;
            return row;
        }
    }
    g_item_free_hint = ITEM_ALLOC_LAST + 1;
    return 0;
}

int alloc_task() {
    for (int row = 1; row <= TASK_ALLOC_LAST; ++row) {
        if (g_tasks[row].code != 0) continue;
        clear_ints(g_tasks[row], TASK_ALLOC_CLEARED_INTS);
        ++g_task_rows_version;  // the caller fills the row: indexes over the tasks rebuild
        return row;
    }
    return 0;
}

int alloc_map_object() {
    for (int row = 1; row <= MAP_OBJECT_ALLOC_LAST; ++row) {
        if (g_map_objects[row].code != 0) continue;
        clear_ints(g_map_objects[row], MAP_OBJECT_ALLOC_CLEARED_INTS);
        return row;
    }
    // No empty row: reuse the first row given up (class 999).
    for (int row = 1; row <= MAP_OBJECT_ALLOC_LAST; ++row) {
        if (millions_part(g_map_objects[row].code) != MAP_OBJECT_FREE) continue;
        clear_ints(g_map_objects[row], MAP_OBJECT_ALLOC_CLEARED_INTS);
        return row;
    }
    return 0;
}

// Searched like the item rows: from the hint up, then below it before the table is called full.
int find_free_unit_row() {
    const int first = g_unit_free_hint < 1 ? 1 : g_unit_free_hint;
    for (int row = first; row <= SOLDIER_ALLOC_LAST; ++row) {
        if (g_soldier_units[row].type_owner == 0) {
            g_unit_free_hint = row;
            return row;
        }
    }
    for (int row = 1; row < first && row <= SOLDIER_ALLOC_LAST; ++row) {
        if (g_soldier_units[row].type_owner == 0) {
            g_unit_free_hint = row;
            return row;
        }
    }
    g_unit_free_hint = SOLDIER_ALLOC_LAST + 1;
    return 0;
}

int alloc_soldier_unit_row() {
    const int row = find_free_unit_row();
    if (row != 0) clear_ints(g_soldier_units[row], SOLDIER_ALLOC_CLEARED_INTS);
    return row;
}

int alloc_map_effect() {
    for (int row = 1; row <= MAP_EFFECT_ALLOC_LAST; ++row) {
        if (g_map_effects[row].kind != 0) continue;
        clear_ints(g_map_effects[row], MAP_EFFECT_ALLOC_CLEARED_INTS);
        return row;
    }
    return 0;
}

int pick_battle_target(int unit, int cell, const ArtRecord* art) {
    if (art == nullptr) return -1;
    int area_kind = millions_part(art->area);
    int reach = thousands_group(art->area);
    int side_rule = art->side_rule;
    bool has_origin = cell >= 0 && cell < BATTLE_GRID_CELLS;
    int x0 = has_origin ? g_battle_grid[cell].x : 0;
    int y0 = has_origin ? g_battle_grid[cell].y : 0;
    int own_flag = unit_side_flag(unit);

    int candidates[BATTLE_GRID_CELLS];
    int count = 0;
    for (int c = 0; c < BATTLE_GRID_CELLS; ++c) {
        const BattleGridCellRecord& g = g_battle_grid[c];
        if (g.occupant <= 0) continue;
        if (area_kind == 6) {
            // a line: the acting unit's own column
            if (!has_origin || g.x != x0) continue;
        } else if (area_kind == 8) {
            // a reach: grid steps of 40 px
            if (!has_origin) continue;
            int dx = g.x - x0, dy = g.y - y0;
            if (((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy)) / 40 > reach) continue;
        }
        if (side_rule == 0 || side_rule == 1) {
            int flag = unit_side_flag(g.occupant);
            if (flag < 0 || own_flag < 0) continue;  // a code naming no unit slot
            if (side_rule == 0 && flag == own_flag) continue;
            if (side_rule == 1 && flag != own_flag) continue;
        }
        candidates[count++] = c;
    }
    if (count == 0) return -1;
    if (count == 1) return candidates[0];
    int pick = GetRand(count - 1);
    if (pick < 0 || pick >= count) pick = 0;
    return candidates[pick];
}
