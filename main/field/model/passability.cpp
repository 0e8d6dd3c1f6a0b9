#include "field/model/passability.h"

#include "field/model/forces.h"
#include "field/model/location.h"
#include "kit.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

// Cells scanned by the random searches (inclusive): never the top or bottom
// row of a map.
constexpr int RANDOM_WORLD_FIRST = 1025;
constexpr int RANDOM_WORLD_LAST = 744446;
constexpr int RANDOM_AREA_FIRST = 64;
constexpr int RANDOM_AREA_LAST = 4030;
constexpr int RANDOM_INTERIOR_FIRST = 30;
constexpr int RANDOM_INTERIOR_LAST = 510;
// The nearest-cell search on an interior scans every real cell.
constexpr int NEAREST_INTERIOR_FIRST = 0;
constexpr int NEAREST_INTERIOR_LAST = INTERIOR_MAP_CELLS - 1;
// The world block searched around a cell: 16 rows and columns before it, 15 after.
constexpr int WORLD_BLOCK_BEFORE = 16;
constexpr int WORLD_BLOCK_AFTER = 15;

int terrain_kind(const MapCell& c) { return millions_part(c.terrain); }

// The free-cell rule of the random and nearest searches on one cell.
// `below` is the cell one row further down, or null when it lies off the map
// (or the search is on the world map, which has no such rule).
bool is_free_cell(const MapCell& c, const MapCell* below) {
    if (c.tiles[0] < 1 || c.link != 0 || c.object == WALL_OBJECT) return false;
    if (terrain_blocks_mover(0, terrain_kind(c), 0)) return false;
    if (object_blocks_movement(c.object, 0)) return false;
    if (below != nullptr && terrain_kind(*below) == TERRAIN_BELOW_UNUSABLE) return false;
    return true;
}

// The cell below `cell` on a local map of `width` x `count` cells, or null
// when it lies outside the map.
const MapCell* cell_below(const MapCell* cells, int cell, int width, int count) {
    int below = cell + width;
    return below < count ? &cells[below] : nullptr;
}

// Picks candidate number GetRand(n - 1) from a two-pass scan: the first pass
// counts the candidates, the second walks to the chosen one in cell order.
// One candidate is taken without a draw; none gives 0.
template <typename IsCandidate>
int pick_candidate(int first, int last, IsCandidate is_candidate) {
    int count = 0;
    int only = 0;
    for (int c = first; c <= last; ++c) {
        if (is_candidate(c)) {
            if (count == 0) only = c;
            ++count;
        }
    }
    if (count == 0) return 0;
    if (count == 1) return only;
    int pick = GetRand(count - 1);
    for (int c = first; c <= last; ++c) {
        if (is_candidate(c) && pick-- == 0) return c;
    }
    return 0;
}

// Local maps: the cell of [first, last] passing the free-cell rule that is
// nearest to `cell`; the first in cell order wins a tie.
int nearest_local_free_cell(const MapCell* cells, int kind, int width, int count, int first, int last,
                            int cell) {
    int best = 0;
    int best_distance = 0;
    bool found = false;
    for (int c = first; c <= last; ++c) {
        if (!is_free_cell(cells[c], cell_below(cells, c, width, count))) continue;
        int d = cell_distance(cell, kind, c);
        // Cell 0 is a candidate like any other: once found it is kept unless a
        // strictly nearer cell follows.
        if (!found || d < best_distance) {
            best = c;
            best_distance = d;
            found = true;
        }
    }
    return best;
}

// Open world cell with no link (the test of the world block searches).
bool is_open_world_cell(int c) {
    return is_cell_blocked(c, PASS_MODE_WALK, 0, 0, MAP_KIND_WORLD) == 0 && g_world_cells[c].link == 0;
}

}  // namespace

int terrain_blocks_mover(int mover, int terrain, int door_mode) {
    bool marching = character_march_kind(character_row(mover)) > 0;
    if (terrain_always_blocks(terrain) != 0) return 1;
    switch (terrain) {
        case TERRAIN_DOOR: return (marching || door_mode == 0) ? 1 : 0;
        case 10:
        case 12:
        case 17:
        case 18:
        case 28: return 0;
        default: return marching ? 1 : 0;
    }
}

int object_blocks_movement(int object, int door_mode) {
    if (object <= 0 || object >= MAP_OBJECT_ROWS) return 0;
    int code = g_map_objects[object].code;
    int object_class = millions_part(code);
    int subtype = thousands_group(code);
    switch (object_class) {
        case MAP_OBJECT_BLOCKER: return 1;
        case MAP_OBJECT_BLOCKING_FIXTURE:
            if (subtype == 7) return door_mode == 0 ? 1 : 0;
            return 1;
        case MAP_OBJECT_FIXTURE:
            switch (subtype) {
                // doors and the entrance
                case 1:
                case 2:
                case 7:
                case 11:
                case 12: return door_mode == 0 ? 1 : 0;
                case 0:
                case 3:
                case 6:
                case 8:
                case 9:
                case 10:
                case 14:
                case 15:
                case 16:
                case 17:
                case 19:
                case 20:
                case 21: return 1;
                default:
                    // treasure chests
                    return (subtype >= 50 && subtype <= 69) ? 1 : 0;
            }
        default: return 0;
    }
}

int is_cell_blocked(int cell, int mode, int map, int mover, int kind) {
    int terrain = 0;
    int object = 0;
    if (kind == MAP_KIND_WORLD || kind == MAP_KIND_AREA || kind == MAP_KIND_INTERIOR) {
        if (check_cell_index(cell, kind) < 0) return 1;
        const MapCell* c = find_map_cell(map, kind, cell);
        if (c == nullptr) return 1;  // a map outside its table
        if (c->object == WALL_OBJECT) return 1;
        terrain = terrain_kind(*c);
        object = c->object;
    }
    if (mode == PASS_MODE_WALK || mode == PASS_MODE_DOOR) {
        int door_mode = mode == PASS_MODE_DOOR ? 1 : 0;
        if (terrain_blocks_mover(mover, terrain, door_mode)) return 1;
        if (object_blocks_movement(object, door_mode)) return 1;
    }
    return 0;
}

int pick_random_free_world_cell() {
    return pick_candidate(RANDOM_WORLD_FIRST, RANDOM_WORLD_LAST,
                          [](int c) { return is_free_cell(g_world_cells[c], nullptr); });
}

int pick_random_free_area_cell(int map) {
    if (map < 0 || map >= AREA_PLACE_ROWS) return 0;
    const MapCell* cells = g_area_cells[map];
    return pick_candidate(RANDOM_AREA_FIRST, RANDOM_AREA_LAST, [cells](int c) {
        return is_free_cell(cells[c], cell_below(cells, c, AREA_MAP_WIDTH, AREA_MAP_CELLS));
    });
}

int pick_random_free_interior_cell(int map) {
    if (map < 0 || map >= INTERIOR_ROWS) return 0;
    const MapCell* cells = g_interior_cells[map];
    return pick_candidate(RANDOM_INTERIOR_FIRST, RANDOM_INTERIOR_LAST, [cells](int c) {
        return is_free_cell(cells[c], cell_below(cells, c, INTERIOR_MAP_WIDTH, INTERIOR_MAP_CELLS));
    });
}

int pick_random_free_cell(int kind, int map) {
    switch (kind) {
        case MAP_KIND_WORLD: return pick_random_free_world_cell();
        case MAP_KIND_AREA: return pick_random_free_area_cell(map);
        case MAP_KIND_INTERIOR: return pick_random_free_interior_cell(map);
        default: return 0;
    }
}

int nearest_free_world_cell(int cell) {
    int best = 0;
    int best_distance = 0;
    bool found = false;
    for (int dr = -WORLD_BLOCK_BEFORE; dr <= WORLD_BLOCK_AFTER; ++dr) {
        for (int dc = -WORLD_BLOCK_BEFORE; dc <= WORLD_BLOCK_AFTER; ++dc) {
            // Offsets near the left or right edge wrap into the neighbouring row;
            // offsets past the top or bottom are refused by the range test.
            long long at = static_cast<long long>(cell) + dr * WORLD_MAP_WIDTH + dc;
            if (at < 0 || at > WORLD_MAP_CELLS) continue;
            int c = static_cast<int>(at);
            if (!is_open_world_cell(c)) continue;
            int d = cell_distance(cell, MAP_KIND_WORLD, c);
            if (!found || d < best_distance) {
                best = c;
                best_distance = d;
                found = true;
            }
        }
    }
    return best;
}

int nearest_free_area_cell(int map, int cell) {
    if (map < 0 || map >= AREA_PLACE_ROWS) return 0;
    return nearest_local_free_cell(g_area_cells[map], MAP_KIND_AREA, AREA_MAP_WIDTH, AREA_MAP_CELLS,
                                   RANDOM_AREA_FIRST, RANDOM_AREA_LAST, cell);
}

int nearest_free_interior_cell(int map, int cell) {
    if (map < 0 || map >= INTERIOR_ROWS) return 0;
    return nearest_local_free_cell(g_interior_cells[map], MAP_KIND_INTERIOR, INTERIOR_MAP_WIDTH,
                                   INTERIOR_MAP_CELLS, NEAREST_INTERIOR_FIRST, NEAREST_INTERIOR_LAST, cell);
}

int nearest_free_cell(int map, int kind, int cell) {
    switch (kind) {
        case MAP_KIND_WORLD: return nearest_free_world_cell(cell);
        case MAP_KIND_AREA: return nearest_free_area_cell(map, cell);
        case MAP_KIND_INTERIOR: return nearest_free_interior_cell(map, cell);
        default: return 0;
    }
}

int pick_random_terrain17_cell(int cell) {
    // The block's cells in scan order; at most 32 x 32.
    int candidates[(WORLD_BLOCK_BEFORE + WORLD_BLOCK_AFTER + 1) *
                   (WORLD_BLOCK_BEFORE + WORLD_BLOCK_AFTER + 1)];
    int count = 0;
    for (int dr = -WORLD_BLOCK_BEFORE; dr <= WORLD_BLOCK_AFTER; ++dr) {
        for (int dc = -WORLD_BLOCK_BEFORE; dc <= WORLD_BLOCK_AFTER; ++dc) {
            long long at = static_cast<long long>(cell) + dr * WORLD_MAP_WIDTH + dc;
            if (at < 0 || at > WORLD_MAP_CELLS) continue;
            int c = static_cast<int>(at);
            if (!is_open_world_cell(c)) continue;
            if (terrain_kind(g_world_cells[c]) != TERRAIN_SEARCHED_17) continue;
            candidates[count++] = c;
        }
    }
    if (count == 0) return cell;
    return candidates[GetRand(count - 1)];
}

int is_meal_tile_cell(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    if (c == nullptr) return 0;
    switch (thousands_group(c->tiles[0])) {
        case 198:
        case 199:
        case 221:
        case 303: return 1;
        default: return 0;
    }
}
