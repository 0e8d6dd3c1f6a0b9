/*
 * Replaces the unnamed staff of the last place with the staff of the location now entered. The
 * location is decoded into map, kind and cell; area maps and interiors then go to separate posting
 * routines, which read packed post cells from the place record and create one character for each
 * usable cell. A character is made from a unit type first and stationed afterwards, and a failure
 * at either stage leaves the post empty. Old staff must be erased before new staff is posted,
 * because both carry the same kind of row in the shared character table. A separate draw at the
 * end may add a dungeon wanderer.
 */
#include "characters/place_staff.h"

#include <initializer_list>

#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/movement.h"
#include "government/stations.h"
#include "kit/kit.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"

namespace {

// On a map 64 cells wide, 65 is column 1 of row 1 and 4030 is column 62 of row 62, so the scans
// leave out the top and bottom rows.
constexpr int STAFF_SCAN_FIRST_CELL = 65;
constexpr int STAFF_SCAN_LAST_CELL = 4030;
constexpr int PUBLIC_HALL_KIND = 8;
constexpr int SMALL_HALL_KIND = 11;
constexpr int NO_POST = -1;

// The six post cells of a place or interior: m1 .. m6 (index 1 .. 6).
int post_cell(const PlaceRecord& p, int index) {
    // Two four-digit cells share one int, the odd index in the upper half. For index 3 the int is
    // members[1]; if it holds 12340567, index 3 gives 1234 and index 4 gives 567.
    int packed = p.members[(index - 1) / 2];
    return (index % 2 == 1) ? packed / 10000 : packed % 10000;
}

// Creates a character of unit type t and stations it at cell; the new row, or 0.
int post_staff(int unit_type, int cell, int kind, int map) {
    // The cell is tested before the character is made, so a bad post never leaves a character in
    // the table without a place.
    if (cell < 0 || cell >= map_cell_count(kind)) return 0;
    int m = create_character_from_unit_type(unit_type, 0);
    if (m <= 0) return 0;
    station_character(kind, cell, m, map);
    return m;
}

int link_kind(int link) {
    int map = 0, kind = 0, cell = 0;
    decode_location(link, map, kind, cell);
    return kind;
}

// The last gate cell of a castle map (link out, gate tile on layer 6), or NO_POST.
int find_castle_gate(int map) {
    // There is no early exit: each later match overwrites the earlier one. The town scan below
    // differs and returns at its first match.
    int gate = NO_POST;
    for (int c = STAFF_SCAN_FIRST_CELL; c <= STAFF_SCAN_LAST_CELL; ++c) {
        const MapCell& cell = g_area_cells[map][c];
        if (cell.link > 0 && millions_part(cell.tiles[2]) == GATE_TILE) gate = c;
    }
    return gate;
}

// The first cell of a town map leading into a public hall (building kind 8), or NO_POST.
int find_town_hall_door(int map) {
    for (int c = STAFF_SCAN_FIRST_CELL; c <= STAFF_SCAN_LAST_CELL; ++c) {
        const MapCell& cell = g_area_cells[map][c];
        if (cell.link <= 0 || link_kind(cell.link) != MAP_KIND_INTERIOR) continue;
        int interior = 0, kind = 0, inner = 0;
        decode_location(cell.link, interior, kind, inner);
        // Keeps the decoded number inside g_interiors before it is used as an index.
        if (interior < 1 || interior > INTERIOR_LAST) continue;
        if (g_interiors[interior].building_kind == PUBLIC_HALL_KIND) return c;
    }
    return NO_POST;
}

void post_area_staff(int map) {
    const PlaceRecord& place = g_area_places[map];
    if (place.kind == PLACE_KIND_CASTLE || place.kind == PLACE_KIND_TOWN) {
        int a = post_cell(place, 1);
        int b = post_cell(place, 2);
        // Gate guards stand one row below the gate, two cells to either side (castle), or
        // one row below the hall door, one cell to either side (town). Without a gate or
        // hall door there is no place for them.
        int g = place.kind == PLACE_KIND_CASTLE ? find_castle_gate(map) : find_town_hall_door(map);
        // On a map 64 cells wide, a castle gate at cell 200 puts the guards at 262 and 266: one
        // row down is 264, then two cells to each side.
        if (g != NO_POST) {
            int spread = place.kind == PLACE_KIND_CASTLE ? 2 : 1;
            post_staff(GATE_GUARD_TYPE, g + AREA_MAP_WIDTH - spread, MAP_KIND_AREA, map);
            post_staff(GATE_GUARD_TYPE, g + AREA_MAP_WIDTH + spread, MAP_KIND_AREA, map);
        }
        // A post cell of 0 means no guard here. The facing is set only when post_staff returned a
        // real row, since 0 stands for failure.
        if (a > 0) {
            int m = post_staff(GATE_GUARD_TYPE, a, MAP_KIND_AREA, map);
            if (m > 0) set_character_facing(guard_facing(a), m);
        }
        if (b > 0) {
            int m = post_staff(GATE_GUARD_TYPE, b, MAP_KIND_AREA, map);
            if (m > 0) set_character_facing(guard_facing(a), m);
        }
    } else if (place.kind == PLACE_KIND_SETTLEMENT) {
        post_staff(19, post_cell(place, 2), MAP_KIND_AREA, map);
        post_staff(20, post_cell(place, 3), MAP_KIND_AREA, map);
        post_staff(22, post_cell(place, 4), MAP_KIND_AREA, map);
        post_staff(24, post_cell(place, 5), MAP_KIND_AREA, map);
        post_staff(33, post_cell(place, 6), MAP_KIND_AREA, map);
        // These cells are the same for every settlement and do not come from its record. On a map
        // 64 cells wide they are columns 29 and 34 of rows 59 and 40.
        for (int cell : {3805, 3810, 2589, 2594}) post_staff(GATE_GUARD_TYPE, cell, MAP_KIND_AREA, map);
    }
}

// The range test must stay ahead of the table access. A keeper serves only while he leads his own
// party and is not far from the shop; one who follows another leader counts as absent, and so does
// the player's own character.
bool keeper_cannot_serve(int keeper, int location) {
    if (keeper == g_player) return true;
    if (keeper < 1 || keeper >= CHARACTER_ROWS) return true;
    if (g_characters[keeper].party != keeper) return true;
    return location_distance(g_characters[keeper].location, location) == LOCATION_FAR;
}

void post_interior_staff(int map, int location) {
    const PlaceRecord& hall = g_interiors[map];
    int building = hall.building_kind;
    // Only a hall that is not nested inside another interior gets staff, so its inner rooms stay
    // empty.
    if (building == PUBLIC_HALL_KIND && hall.parent_interior == 0) {
        post_staff(18, post_cell(hall, 2), MAP_KIND_INTERIOR, map);
        post_staff(21, post_cell(hall, 3), MAP_KIND_INTERIOR, map);
        post_staff(23, post_cell(hall, 4), MAP_KIND_INTERIOR, map);
        post_staff(33, post_cell(hall, 5), MAP_KIND_INTERIOR, map);
    } else if (building == SMALL_HALL_KIND && hall.parent_interior == 0) {
        post_staff(18, post_cell(hall, 2), MAP_KIND_INTERIOR, map);
    } else if ((building >= 1 && building <= 6) || building == 14) {
        if (keeper_cannot_serve(hall.lord, location))
            post_staff(SUBSTITUTE_CLERK_TYPE, post_cell(hall, 1), MAP_KIND_INTERIOR, map);
    }
}

}  // namespace

// With a map width of 64, cell 3805 is column 29 of row 59 and faces down. Cell 3776 is column 0
// of the same row and faces left, because the column tests come after the row test.
int guard_facing(int cell) {
    int x = cell % AREA_MAP_WIDTH;
    int y = cell / AREA_MAP_WIDTH;
    int facing = FACING_UP;
    if (y >= 54 && y <= 63) facing = FACING_DOWN;
    if (x <= 10) facing = FACING_LEFT;
    if (x >= 54 && x <= 63) facing = FACING_RIGHT;
    return facing;
}

void post_place_staff(int location) {
    // This runs for every kind of location, so stepping out onto the world map also clears the
    // staff. The loop ends before the last two rows of the table, which are never touched here.
    for (int row = 1; row < CHARACTER_ROWS - 2; ++row) {
        if (g_characters[row].serial != STAFF_SERIAL) continue;
        // The post was counted into its cell when the character was stationed: erasing him
        // takes it out again.
        erase_character(row);
    }
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) return;
    if (kind == MAP_KIND_AREA && map >= 1 && map <= AREA_PLACE_LAST) post_area_staff(map);
    if (kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) post_interior_staff(map, location);
    spawn_dungeon_wanderer(location);
}

void spawn_dungeon_wanderer(int location) {
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind != MAP_KIND_AREA || map < 1 || map > AREA_PLACE_LAST) return;
    // The place may have another number than the map: kind and ecology are read from the place,
    // the wanderer type from the map's own record.
    int place = get_location_place(location);
    if (place < 1 || place > AREA_PLACE_LAST) return;
    if (g_area_places[place].kind != PLACE_KIND_DUNGEON) return;
    if (ten_thousands_pair(g_area_places[place].ecology) <= 0) return;
    int wanderer = units_group(g_area_places[map].monsters);
    if (wanderer <= 0) return;
    if (GetRand(1000) >= WANDERER_CHANCE) return;
    int m = create_character_from_unit_type(wanderer, 0);
    if (m <= 0) return;
    int free_cell = pick_random_free_cell(MAP_KIND_AREA, map);
    station_character(MAP_KIND_AREA, free_cell, m, map);
    g_characters[m].stay = 2;
    show_map_actor(m);
}
