#include "world_ai/cell_picks.h"

#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/world_ai.h"

namespace {

bool is_private_cell(const MapCell& c) { return thousands_group(c.terrain) == 1; }
bool has_occupant(const MapCell& c) { return units_group(c.terrain) > 0; }

// The three digit groups of a terrain int (the terrain, the private flag, the occupants),
// split with one division by 1000 for all three: v / 1000 / 1000 is v / 1000000, and
// v - v / 1000 * 1000 is v % 1000, for every sign.
struct TerrainGroups {
    int terrain, thousands, units;
};
TerrainGroups split_terrain(int v) {
    const int q = v / 1000;
    return {q / 1000, q % 1000, v - q * 1000};
}

// 1 when the character holds a kin relation with `other` (other 0 is nobody's kin).
bool is_kin_of(int character, int other) {
    if (character < 1 || character > CHARACTER_LAST || other < 1 || other > CHARACTER_LAST) return false;
    return relation_kin(g_relations[character][other]) != 0;
}

int home_of(int character) {
    if (character < 0 || character >= CHARACTER_ROWS) return 0;
    return g_characters[character].home;
}

// The location code of a cell for the map kind the caller asked for.
int location_for_kind(int kind, int cell, int map) {
    switch (kind) {
        case MAP_KIND_WORLD: return cell;
        case MAP_KIND_AREA: return 1000000 + map * 10000 + cell;
        case MAP_KIND_INTERIOR: return 10000000 + map * 10000 + cell;
        default: return 0;
    }
}

// Public streets of a town's map: the lower rows belong to the gate but for the
// middle columns.
bool is_gate_rows(int cell) {
    const int row = cell / AREA_MAP_WIDTH;
    const int column = cell % AREA_MAP_WIDTH;
    return row >= 43 && row <= 63 && (column < 28 || column > 35);
}

// The six post cells of a place's members (first and second of each int), read once for all
// the cells a pick tries: has() answers as place_has_member does.
struct MemberCells {
    int cells[6];
    bool has(int cell) const {
        for (int c : cells)
            if (c == cell) return true;
        return false;
    }
};

MemberCells member_cells_of(const PlaceRecord& place) {
    MemberCells m{};
    for (int k = 0; k < 3; ++k) {
        m.cells[2 * k] = place.members[k] / 10000;
        m.cells[2 * k + 1] = place.members[k] % 10000;
    }
    return m;
}

bool is_standing_tile(const MapCell& c) {
    const int l1 = millions_part(c.tiles[0]);
    const int l2 = thousands_group(c.tiles[0]);
    const bool floor = (l1 >= 180 && l1 <= 182) || (l1 >= 664 && l1 <= 666) || (l1 >= 673 && l1 <= 678);
    return floor || l2 == 198 || l2 == 199 || l2 == 221 || l2 == 303;
}

// Route-list entries the pickers read (the first entry 0 or less ends the list sooner).
constexpr int ROUTE_PICK_ENTRIES = 600;
constexpr int INTERIOR_PICK_FIRST = 1;
constexpr int INTERIOR_PICK_LAST = 543;
constexpr int SEAT_DRAWS = 20;
// How many cells ahead the interior scan asks for (two cells to a cache line).
constexpr int CELL_PREFETCH_AHEAD = 16;
// Public picks keep two cells off the map's edges and never take cell 352, the street
// cell below a castle's door to its settlement.
constexpr int PUBLIC_PICK_FIRST = 2;
constexpr int PUBLIC_PICK_LAST = 61;
constexpr int PUBLIC_PICK_EXCLUDED_CELL = 352;

}  // namespace

int pick_random_area_cell(int character, int area_map, int kind) {
    if (area_map < 1 || area_map > AREA_PLACE_LAST) return home_of(character);
    const MapCell* cells = g_area_cells[area_map];
    const int ruler = g_area_places[area_map].ruler;
    const bool may_use_private = character > 0 && (character == ruler || is_kin_of(character, ruler));
    const int* route = g_area_route_nodes[area_map].cells;
    const MemberCells members = member_cells_of(area_place_row(area_map));
    auto fits = [&](int cell) {
        if (cell < 0 || cell >= AREA_MAP_CELLS) return false;
        const MapCell& c = cells[cell];
        if (is_private_cell(c) && !may_use_private) return false;
        if (terrain_always_blocks(millions_part(c.terrain)) != 0 || c.link != 0) return false;
        if (members.has(cell)) return false;
        if (!is_standing_tile(c) || is_gate_rows(cell)) return false;
        return !has_occupant(c);
    };
    // The fitting route nodes in route order, gathered once for the draw.
    int candidates[ROUTE_PICK_ENTRIES];
    int count = 0;
    for (int i = 0; i < ROUTE_PICK_ENTRIES && route[i] > 0; ++i)
        if (fits(route[i])) candidates[count++] = route[i];
    if (count < 2) return home_of(character);
    return location_for_kind(kind, candidates[GetRand(count - 1)], area_map);
}

int pick_random_interior_cell(int character, int interior, int kind) {
    if (interior < 1 || interior > INTERIOR_LAST) return home_of(character);
    const MapCell* cells = g_interior_cells[interior];
    const int owner = g_interiors[interior].lord;
    const bool is_owner = character > 0 && character == owner;
    const bool is_kin = !is_owner && is_kin_of(character, owner);
    const MemberCells members = member_cells_of(interior_row(interior));
    // Every test reads only the cell and the member list, so their order changes no answer:
    // the walls go first, the six-cell member search last.
    auto fits = [&](int cell) {
        const MapCell& c = cells[cell];
        const TerrainGroups t = split_terrain(c.terrain);
        if (terrain_always_blocks(t.terrain) != 0) return false;
        const bool private_cell = t.thousands == 1;  // as is_private_cell
        if (is_owner && !private_cell) return false;
        if (!is_owner && !is_kin && private_cell) return false;
        if (c.link != 0 || t.units > 0) return false;  // as has_occupant
        return !members.has(cell);
    };
    // The candidates in cell order, gathered once for all the draws.
    int candidates[INTERIOR_PICK_LAST - INTERIOR_PICK_FIRST + 1];
    int count = 0;
    // The scan reads the interior's cells in order: the cells some lines ahead are asked for
    // early, so that the stream does not stall at each page.
    for (int c = INTERIOR_PICK_FIRST; c <= INTERIOR_PICK_LAST; ++c) {
        if (c + CELL_PREFETCH_AHEAD < INTERIOR_MAP_CELLS) __builtin_prefetch(&cells[c + CELL_PREFETCH_AHEAD]);
        if (fits(c)) candidates[count++] = c;
    }
    if (count < 2) return home_of(character);
    // A seat (a table tile in L2) is preferred: up to 20 draws look for one.
    for (int draw = 0; draw < SEAT_DRAWS; ++draw) {
        const int cell = candidates[GetRand(count - 1)];
        if (is_meal_tile_cell(interior, MAP_KIND_INTERIOR, cell) == 1)
            return location_for_kind(kind, cell, interior);
    }
    return location_for_kind(kind, candidates[GetRand(count - 1)], interior);
}

int pick_public_area_cell(int character, int area_map, int kind) {
    if (area_map < 1 || area_map > AREA_PLACE_LAST) return home_of(character);
    const MapCell* cells = g_area_cells[area_map];
    const int* route = g_area_route_nodes[area_map].cells;
    const MemberCells members = member_cells_of(area_place_row(area_map));
    auto fits = [&](int cell) {
        if (cell < 0 || cell >= AREA_MAP_CELLS || cell == PUBLIC_PICK_EXCLUDED_CELL) return false;
        const int column = cell % AREA_MAP_WIDTH, row = cell / AREA_MAP_WIDTH;
        if (column < PUBLIC_PICK_FIRST || column > PUBLIC_PICK_LAST || row < PUBLIC_PICK_FIRST ||
            row > PUBLIC_PICK_LAST)
            return false;
        const MapCell& c = cells[cell];
        if (is_private_cell(c) || terrain_always_blocks(millions_part(c.terrain)) != 0 || c.link != 0)
            return false;
        if (members.has(cell)) return false;
        return !has_occupant(c);
    };
    // The fitting route nodes in route order, gathered once for the draw.
    int candidates[ROUTE_PICK_ENTRIES];
    int count = 0;
    for (int i = 0; i < ROUTE_PICK_ENTRIES && route[i] > 0; ++i)
        if (fits(route[i])) candidates[count++] = route[i];
    if (count < 2) return home_of(character);
    return location_for_kind(kind, candidates[GetRand(count - 1)], area_map);
}
