// Passability of map cells and the searches for free cells.
//
// A cell is decided by its terrain kind (MapCell.terrain / 1000000), its
// object field (a g_map_objects row or WALL_OBJECT) and its link.
#pragma once

// Modes of is_cell_blocked.
constexpr int PASS_MODE_WALK = 0;  // terrain and objects decide
constexpr int PASS_MODE_DOOR = 2;  // as walking, but doors may be opened on the way
// Any other mode tests only the range and walls.

// Terrain kinds with a role of their own.
constexpr int TERRAIN_DOOR = 23;
constexpr int TERRAIN_BELOW_UNUSABLE = 16;  // the cell above it is never a free cell
constexpr int TERRAIN_SEARCHED_17 = 17;

// 1 when the cell cannot be entered, else 0.
int is_cell_blocked(int cell, int mode, int map, int mover, int kind);
// 1 when the terrain kind is closed to every mover (water, walls, cliffs ...): kinds 0, 5, 6,
// 9, 11, 13, 15, 16, 20, 24, 25, 27 and 29. Inline: the cell pickers ask it for every cell of
// a map.
inline int terrain_always_blocks(int terrain) {
    constexpr unsigned BLOCKING = 1u << 0 | 1u << 5 | 1u << 6 | 1u << 9 | 1u << 11 | 1u << 13 | 1u << 15 |
                                  1u << 16 | 1u << 20 | 1u << 24 | 1u << 25 | 1u << 27 | 1u << 29;
    return terrain >= 0 && terrain < 32 && (BLOCKING >> terrain & 1u) != 0 ? 1 : 0;
}
// 1 when the terrain kind is closed to the mover (marching movers are stricter).
int terrain_blocks_mover(int mover, int terrain, int door_mode);
// 1 when the map object blocks; object 0 passes.
int object_blocks_movement(int object, int door_mode);

// A random free cell of the world (kind 0), area map `map` (1) or interior
// `map` (2); 0 when none or for another kind.
int pick_random_free_cell(int kind, int map);
int pick_random_free_world_cell();
int pick_random_free_area_cell(int map);
int pick_random_free_interior_cell(int map);

// The free cell nearest to a cell; 0 when none or for another kind.
int nearest_free_cell(int map, int kind, int cell);
int nearest_free_world_cell(int cell);
int nearest_free_area_cell(int map, int cell);
int nearest_free_interior_cell(int map, int cell);

// A random open terrain-17 world cell in the 32 x 32 block around a world
// cell; the cell itself when there is none.
int pick_random_terrain17_cell(int cell);
// 1 when the cell's second tile layer is a table (198, 199, 221 or 303).
int is_meal_tile_cell(int map, int kind, int cell);
