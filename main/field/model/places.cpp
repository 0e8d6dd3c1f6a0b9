/*
 * Finds map cells and reads or changes the numbers packed into cell and place records. One int
 * often holds several decimal groups, so a getter cuts out its group and a setter replaces that
 * group, in most cases after clamping the amount to the group's width. A place outside its table
 * reads as 0 and is skipped on writing, which spares callers a check. The cell lookups return null
 * instead, and their callers must test for it.
 */
#include "field/model/places.h"

#include <cstdint>

#include "field/model/location.h"
#include "shell/numbers.h"
#include "state/digits.h"

namespace {

// Row 0 counts as no place here, while area_place_row reads it as an ordinary row.
const PlaceRecord* area_place(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return nullptr;
    return &g_area_places[place];
}

const PlaceRecord* place_of_kind(int kind, int row) {
    if (kind == MAP_KIND_AREA) return area_place(row);
    if (kind == MAP_KIND_INTERIOR && row >= 1 && row <= INTERIOR_LAST) return &g_interiors[row];
    return nullptr;
}

// The field is chosen by member pointer, so one range check serves the getters below; a missing
// place gives 0, and hence 0 in every group.
int area_field(int place, int PlaceRecord::*field) {
    const PlaceRecord* p = area_place(place);
    return p ? p->*field : 0;
}

}  // namespace

// A cell number equal to the map's cell count is accepted, so the tables must hold one entry more
// than that count. Map row 0 is accepted too, and the world ignores map altogether.
MapCell* get_map_cell(int kind, int map, int cell) {
    switch (kind) {
        case MAP_KIND_WORLD:
            if (cell < 0 || cell > WORLD_MAP_CELLS) return nullptr;
            return &g_world_cells[cell];
        case MAP_KIND_AREA:
            if (map < 0 || map >= AREA_PLACE_ROWS || cell < 0 || cell > AREA_MAP_CELLS) return nullptr;
            return &g_area_cells[map][cell];
        case MAP_KIND_INTERIOR:
            if (map < 0 || map >= INTERIOR_ROWS || cell < 0 || cell > INTERIOR_MAP_CELLS) return nullptr;
            return &g_interior_cells[map][cell];
        default: return nullptr;
    }
}

MapCell* get_location_cell(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    return get_map_cell(kind, map, cell);
}

int get_cell_tile(const MapCell& cell, int layer) {
    if (layer < 0 || layer > 8) return 0;
    // Three ints hold three layers each, highest group first: layer 5 is the last group of
    // tiles[1], so 198221303 there gives 303.
    return get_packed_digit(cell.tiles[layer / 3], 1000, layer % 3, 3);
}

// The terrain kind and the party count share one int: 23000002 is kind 23 with a count of 2.
// Writing one must keep the other.
int get_cell_terrain_kind(const MapCell& cell) { return millions_part(cell.terrain); }
int get_cell_party_count(const MapCell& cell) { return units_group(cell.terrain); }
int get_cell_resource_item(const MapCell& cell) { return millions_part(cell.resource_point); }
// Returns the stored group as it is, not reduced to 0 or 1.
int is_cell_resource_available(const MapCell& cell) { return thousands_group(cell.resource_point); }

// Lists the open kinds, so an unknown or negative kind counts as wall. Among kinds 0 to 29 it
// differs from terrain_always_blocks only for doors (23), which are walls here.
int is_wall_terrain(int terrain_kind) {
    switch (terrain_kind) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 7:
        case 8:
        case 10:
        case 12:
        case 14:
        case 17:
        case 18:
        case 19:
        case 21:
        case 22:
        case 26:
        case 28: return 0;
        default: return 1;
    }
}

int get_danger_region(int world_cell) {
    if (world_cell < 0 || world_cell >= WORLD_MAP_CELLS) return -1;
    // The world is 1024 cells wide and cut into 32 x 32 blocks, 32 to a row; 32768 cells make one
    // row of blocks. Cell 70000 is in column 368, block 11, and block row 2, giving 11 + 64 = 75.
    return (world_cell % 1024) / 32 + (world_cell / 32768) * 32;
}

// The flags int holds the speciality, the discovered pair and the dungeon content: 5010300 reads
// as 5, 1 and 3.
int is_place_discovered(int place) {
    return ten_thousands_pair(area_field(place, &PlaceRecord::flags)) != 0 ? 1 : 0;
}

void set_place_discovered(int place, int discovered) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    int& flags = g_area_places[place].flags;
    flags = set_ten_thousands_pair(flags, discovered);
}

int is_dungeon_content_in_place(int place) { return hundreds_pair(area_field(place, &PlaceRecord::flags)); }
// Population sits above the low four digits: 12503400 is population 1250 and thp 3400.
int get_place_population(int place) { return area_field(place, &PlaceRecord::population) / 10000; }
int get_place_thp(int place) { return area_field(place, &PlaceRecord::population) % 10000; }
// Drops the last two digits of the four-digit value that get_place_value returns: with 12345678
// stored, this gives 12 and get_place_value gives 1234. Industry, medicine and soldier level are
// cut the same way.
int get_place_commerce(int place) { return millions_part(area_field(place, &PlaceRecord::commerce_food)); }
int get_place_food(int place) { return area_field(place, &PlaceRecord::commerce_food) % 10000; }
int get_place_industry(int place) { return millions_part(area_field(place, &PlaceRecord::industry_magic)); }
int get_place_magic(int place) { return area_field(place, &PlaceRecord::industry_magic) % 10000; }
int get_place_medical(int place) { return millions_part(area_field(place, &PlaceRecord::medical_security)); }
int get_place_security(int place) { return area_field(place, &PlaceRecord::medical_security) % 10000; }
int get_place_soldier_level(int place) {
    return millions_part(area_field(place, &PlaceRecord::soldier_level));
}
int get_place_resource(int place) { return millions_part(area_field(place, &PlaceRecord::resource)); }
int get_place_rank_progress(int place) { return thousands_group(area_field(place, &PlaceRecord::resource)); }
int get_place_order_count(int place) { return millions_part(area_field(place, &PlaceRecord::orders)); }
int get_place_spawn_row(int place) { return millions_part(area_field(place, &PlaceRecord::monsters)); }
int get_place_monster_count(int place) { return thousands_group(area_field(place, &PlaceRecord::monsters)); }

int get_place_post_cell(int kind, int row, int k) {
    const PlaceRecord* p = place_of_kind(kind, row);
    if (!p || k < 0 || k > 5) return 0;
    // Two cells to an int, the even k in the high half: k = 3 is the low four digits of
    // members[1].
    int word = p->members[k / 2];
    return k % 2 == 0 ? word / 10000 : word % 10000;
}

int get_place_neighbour(int place, int k) {
    const PlaceRecord* p = area_place(place);
    if (!p || k < 0 || k > 8) return 0;
    // Three codes to an int: k = 4 is the middle group of neighbours[1].
    return get_packed_digit(p->neighbours[k / 3], 1000, k % 3, 3);
}

int is_open_sky_place(int kind, int row) {
    const PlaceRecord* p = place_of_kind(kind, row);
    return p && millions_part(p->light) == 1 ? 1 : 0;
}

// Open sky takes precedence, so the dark pair counts only when the light's top group is not 1. A
// missing place is neither open nor dark.
int is_always_dark_place(int kind, int row) {
    const PlaceRecord* p = place_of_kind(kind, row);
    if (!p || millions_part(p->light) == 1) return 0;
    return ten_thousands_pair(p->light) != 0 ? 1 : 0;
}

int get_place_music_kind(int kind, int row) {
    const PlaceRecord* p = place_of_kind(kind, row);
    if (!p) return 0;
    // An interior without music of its own borrows that of its area place; with no valid parent
    // the result stays 0.
    if (kind == MAP_KIND_INTERIOR && p->music_kind == 0)
        return area_field(p->parent, &PlaceRecord::music_kind);
    return p->music_kind;
}

namespace {

PlaceRecord* writable_place(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return nullptr;
    return &g_area_places[place];
}

// The int holding a development value and whether the value is its high group.
int* place_value_field(PlaceRecord& p, int value, bool& high) {
    switch (value) {
        case PLACE_VALUE_COMMERCE: high = true; return &p.commerce_food;
        case PLACE_VALUE_FOOD: high = false; return &p.commerce_food;
        case PLACE_VALUE_INDUSTRY: high = true; return &p.industry_magic;
        case PLACE_VALUE_MAGIC: high = false; return &p.industry_magic;
        case PLACE_VALUE_MEDICINE: high = true; return &p.medical_security;
        case PLACE_VALUE_SECURITY: high = false; return &p.medical_security;
        case PLACE_VALUE_POPULATION: high = true; return &p.population;
        case PLACE_VALUE_THP: high = false; return &p.population;
        case PLACE_VALUE_SOLDIER_LEVEL: high = true; return &p.soldier_level;
        case PLACE_VALUE_FIFTH_LOW: high = false; return &p.soldier_level;
        default: return nullptr;
    }
}

int clamp_to(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int scaled_place_rank(int rank, int per_rank, int base) {
    // Widened before multiplying, since 100000 * 30000 = 3000000000 no longer fits an int.
    const int64_t v = int64_t{per_rank} * rank + base;
    return clamp_to_int(v);
}

int get_place_value(int place, int value) {
    PlaceRecord* p = writable_place(place);
    bool high = false;
    const int* field = p ? place_value_field(*p, value, high) : nullptr;
    if (!field) return 0;
    return get_packed_digit(*field, 10000, high ? 0 : 1, 2);
}

// Clamping keeps the amount inside its four digits so that it cannot spill into the value sharing
// the int. Setting food to -5 in 12345678 leaves 12340000, with commerce untouched.
void set_place_value(int place, int value, int amount) {
    PlaceRecord* p = writable_place(place);
    bool high = false;
    int* field = p ? place_value_field(*p, value, high) : nullptr;
    if (!field) return;
    *field = set_packed_digit(*field, 10000, high ? 0 : 1, clamp_to(amount, 0, PLACE_VALUE_MAX), 2);
}

void set_place_resource(int place, int resource) {
    if (PlaceRecord* p = writable_place(place))
        p->resource = set_packed_digit(p->resource, 1000, 0, clamp_to(resource, 0, 999), 3);
}

void set_place_rank_progress(int place, int progress) {
    if (PlaceRecord* p = writable_place(place))
        p->resource = set_packed_digit(p->resource, 1000, 1, clamp_to(progress, 0, 999), 3);
}

// Clears the last group only: 12045007 becomes 12045000, so the resource and the rank progress
// survive.
void clear_place_resource_low(int place) {
    if (PlaceRecord* p = writable_place(place)) p->resource = set_packed_digit(p->resource, 1000, 2, 0, 3);
}

// The count is the top group and may therefore take three digits, though the groups below it have
// two.
void set_place_order_count(int place, int orders) {
    if (PlaceRecord* p = writable_place(place))
        p->orders = set_packed_digit(p->orders, 100, 0, clamp_to(orders, 0, 999), 4);
}

int get_place_call_up_capacity(int place) {
    return ten_thousands_pair(area_field(place, &PlaceRecord::orders));
}

// Two digits only, as the order count sits directly above: 5200000 is 5 orders and a capacity of
// 20.
void set_place_call_up_capacity(int place, int capacity) {
    if (PlaceRecord* p = writable_place(place))
        p->orders = set_packed_digit(p->orders, 100, 1, clamp_to(capacity, 0, 99), 4);
}

int get_place_speciality(int place) { return millions_part(area_field(place, &PlaceRecord::flags)); }
