// Dungeon floor layouts: carving the floor of a generated dungeon into its own 64 x 64
// area map (area map number = place row) and dressing it with the cave tile family
// 620..659.
//
// A floor is carved in a carve grid of one int a cell (CARVE_ROCK, CARVE_FLOOR,
// CARVE_FACE); nothing else is allocated, and every walk or tunnel stops after
// MAX_CARVE_STEPS steps. Floor is only ever carved inside the carving box (columns
// 2..61, rows 4..61); the wall faces above the top floor row reach rows 2 and 3.
#pragma once

#include "state/location_code.h"

struct MapCell;

using CarveGrid = int[AREA_MAP_CELLS];

constexpr int CARVE_ROCK = 0;
constexpr int CARVE_FLOOR = 1;
constexpr int CARVE_FACE = 2;

constexpr int MAX_CARVE_STEPS = 1000000;

// Carving methods.
constexpr int CARVE_RANDOM_WALK = 0;
constexpr int CARVE_CORRIDORS = 1;

// Codes of set_cell_base_tile.
constexpr int BASE_FLOOR = 15;
constexpr int BASE_FLOOR_RIGHT_EDGE = 16;
constexpr int BASE_UPPER_FACE = 17;
constexpr int BASE_LOWER_FACE = 18;

// Tiles of the cave family the floor is carved in.
constexpr int CAVE_TILE_FLOOR = 620;
constexpr int CAVE_TILE_FLOOR_RIGHT_EDGE = 621;
constexpr int CAVE_TILE_UPPER_FACE = 622;
constexpr int CAVE_TILE_LOWER_FACE = 623;
constexpr int CAVE_TILE_ROCK = 653;

// Entrance styles of decorate_entrance.
constexpr int ENTRANCE_DOOR = 1;
constexpr int ENTRANCE_STAIR = 2;

// Tile layer L1..L9 of a cell (the three-digit groups of ints 0, 1, 2, most significant
// first); 0 for another layer number.
int cell_tile_layer(const MapCell& cell, int layer);
// Replaces tile layer L1..L9 of a cell (code 0..999); nothing for another layer number.
void set_cell_tile_layer(MapCell& cell, int layer, int code);

// Cells to carve for a method (0 random walk, 1 corridors and rooms) and size class
// (0..2); 0 for any other method or class.
int floor_budget(int method, int size_class);

// 1 when the cell lies inside the carving box.
int is_in_carving_box(int cell);

// Builds the floor of area map `place` (1..599; other rows are ignored): clears the
// map's cells (int 7 kept) and its map objects, fills it with rock, carves by the
// method and size class, fills holes and thin walls, raises the wall faces and lays
// the edge and corner tiles.
void generate_dungeon_floor(int place, int method, int size_class);

// Writes the base tile of a code into L1 (15 floor 620, 16 floor at a right edge 621,
// 17 upper wall face 622, 18 lower wall face 623; any other code keeps L1) and sets
// int 4 to the matching terrain kind x 1000000 (14, 14, 15, 15; else 0). The other
// eight layers stay.
void set_cell_base_tile(MapCell& cell, int code);

// Walks from `start`, carving each rock cell it steps on inside the box, until
// `budget` cells are carved or MAX_CARVE_STEPS steps are taken.
void carve_random_walk(int place, CarveGrid& grid, int start, int budget);
// Digs budget / 20 tunnels (the first from `start`, each further one from a random
// bud), then budget / 100 rooms on straight corridor pieces.
void carve_corridors(int place, CarveGrid& grid, int start, int budget);
// Digs one tunnel of 20 new floor cells from `start`.
void dig_tunnel(int place, CarveGrid& grid, int start);
// A cell offset -64, 64, -1 or 1 for the next run of a tunnel at `cell`.
int choose_tunnel_direction(const CarveGrid& grid, int cell);
// Carves up to `count` 5 x 5 rooms centred on straight corridor pieces.
void carve_rooms(int place, CarveGrid& grid, int count);
// 1 when any cell of the 5 x 5 block whose top-left cell is `corner` lies outside
// the carving box.
int is_room_outside_box(int corner);
// Carves the 5 x 5 block whose top-left cell is `corner`; nothing when the block
// leaves the box.
void carve_room(int place, CarveGrid& grid, int corner);

// The dressing passes over cells 65..4031.
void tile_rock_edges(int place, const CarveGrid& grid);
void tile_inner_corners(int place, const CarveGrid& grid);
void tile_wall_face_edges(int place, const CarveGrid& grid);

// The steps between carving and dressing, exposed for their tests: rock cells of the
// box closed in on four sides become floor; one- and two-cell rock gaps between
// floor cells of one column are filled; a rock cell above floor becomes a lower wall
// face with an upper wall face above it.
void fill_floor_holes(int place, CarveGrid& grid);
void fill_thin_walls(int place, CarveGrid& grid);
void raise_wall_faces(int place, CarveGrid& grid);

// Lays the entrance tiles at lower wall face `cell` of area map `place` in the family
// of its L1 (744, 623, 583, 543 or 143): a door (style 1) or stair (style 2) in L1 of
// the cell and the cell above, terrain kind 21 for the cell (its L7 cleared), kind 15
// and the lintel tile (base + 32) in L9 for the cell above. Nothing for another style,
// another L1 or a cell without a cell above it.
void decorate_entrance(int place, int cell, int style);
