/*
 * Refills dungeon maps with locked item chests. A restock pass first rebuilds the chest count of
 * each place from the live map objects, then hands the thin dungeons one by one to the placing
 * routine, which lists the usable cells once and draws among them. The count in the economy table
 * is the shared state: the recount has to come before the placing, which tests that count and
 * raises it as it goes.
 */
#include "world_ai/dungeon_chests.h"

#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/places.h"
#include "items/chests.h"
#include "items/item_ops.h"
#include "items/item_value.h"
#include "kit.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace {

// A cell a chest may be put on: nothing stands on it and it is no wall.
bool is_open_cell(const MapCell& c) {
    return c.object == 0 && terrain_always_blocks(millions_part(c.terrain)) == 0;
}

bool is_private(const MapCell& c) { return thousands_group(c.terrain) == 1; }

// A locked chest with a random item of the dungeon's level on the cell; nothing when the
// item cannot be made.
void drop_chest(int place, int cell, int rank) {
    const int type = pick_random_item_type(scaled_place_rank(rank, 5, 5), RANDOM_ANY, 0);
    if (type <= 0) return;
    const int item = create_item(type, 0, CREATE_ITEM_UNPLACED);
    if (item <= 0) return;
    // The type draw above and this level scale the same rank with a different last argument; the
    // level goes into both the rolled properties and the drop.
    const int level = scaled_place_rank(rank, 5, 0);
    roll_item_properties(item, level, 0);
    drop_item_on_map(item, make_location(MAP_KIND_AREA, cell, place), 1, level);
}

}  // namespace

void restock_dungeon_chests() {
    for (int& bonus : g_roll_bonuses) bonus = 0;
    // The loop below only adds, so stale counts must be zeroed first.
    for (int p = 0; p < PLACE_ECONOMY_ROWS; ++p) g_place_economy[p].chest_count = 0;
    for (int row = 1; row <= MAP_OBJECT_EMPTY_ROW; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (o.code <= 0 || map_object_subtype(o) != CHEST_SUBTYPE) continue;
        int map = 0, kind = 0, cell = 0;
        decode_location(o.location, map, kind, cell);
        if (kind == MAP_KIND_AREA && map >= 0 && map < PLACE_ECONOMY_ROWS) ++g_place_economy[map].chest_count;
    }
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p)
        if (g_area_places[p].kind == PLACE_KIND_DUNGEON &&
            g_place_economy[p].chest_count < DUNGEON_CHEST_TARGET)
            place_dungeon_chest(p);
}

void place_dungeon_chest(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    const MapCell* cells = g_area_cells[place];
    // Both stay -1 on a map without links, which lifts the clearance rule; with a single link they
    // name the same cell.
    int first_link = -1, last_link = -1;
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
        if (cells[cell].link > 0) {
            if (first_link < 0) first_link = cell;
            last_link = cell;
        }
    auto clear_of = [&](int cell, int link) {
        return link < 0 ||
               (cell != link && cell_distance(cell, MAP_KIND_AREA, link) > DUNGEON_CHEST_CLEARANCE);
    };
    const bool generated = place >= FIRST_GENERATED_DUNGEON;
    int candidates[AREA_MAP_CELLS];
    int count = 0;
    for (int cell = DUNGEON_CHEST_FIRST_CELL; cell <= DUNGEON_CHEST_LAST_CELL; ++cell) {
        const MapCell& c = cells[cell];
        if (!is_open_cell(c) || !clear_of(cell, first_link) || !clear_of(cell, last_link)) continue;
        if (!generated && is_private(c)) continue;
        candidates[count++] = cell;
    }
    // The draw below indexes with GetRand(count - 1), so an empty list has to leave here.
    if (count == 0) return;

    const int rank = g_area_places[place].rank < 0 ? 0 : g_area_places[place].rank;
    int& chests = g_place_economy[place].chest_count;
    for (int attempt = 0; attempt < DUNGEON_CHEST_ATTEMPTS; ++attempt) {
        const int cell = candidates[GetRand(count - 1)];
        // A cell drawn a second time holds the first chest by now: the draw is spent.
        if (is_open_cell(cells[cell])) {
            drop_chest(place, cell, rank);
            ++chests;
        }
        if (chests >= DUNGEON_CHEST_TARGET) break;
        // GetRand(128) gives 0 to 128, so this ends the filling in 64 of 129 cases. It is tested
        // after spent draws too.
        if (chests >= 2 && GetRand(128) > 64) break;
    }
}
