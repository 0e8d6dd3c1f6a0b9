// Location queries and map geometry over the location codes of state/location_code.h.
#pragma once

#include "state/location_code.h"

// The code of a cell; 0 for a kind other than 0, 1, 2.
int make_location(int kind, int cell, int map);
// Cells a row: 1024, 64, 32; 0 for other kinds. Inline: the walkers and the idle routines ask
// it for every step, and a known width lets the column be taken without a division.
inline int map_width(int kind) {
    switch (kind) {
        case MAP_KIND_WORLD: return WORLD_MAP_WIDTH;
        case MAP_KIND_AREA: return AREA_MAP_WIDTH;
        case MAP_KIND_INTERIOR: return INTERIOR_MAP_WIDTH;
        default: return 0;
    }
}
// The cells of a map of the kind; 0 for other kinds.
inline int map_cell_count(int kind) {
    switch (kind) {
        case MAP_KIND_WORLD: return WORLD_MAP_CELLS;
        case MAP_KIND_AREA: return AREA_MAP_CELLS;
        case MAP_KIND_INTERIOR: return INTERIOR_MAP_CELLS;
        default: return 0;
    }
}
// The neighbour of a cell in direction 0 up, 1 down, 2 left, 3 right on a map WIDTH cells wide
// and COUNT cells in all; -1 off the map and for a cell not on it (rows and columns do not wrap).
template <int WIDTH, int COUNT>
[[gnu::always_inline]] inline int neighbour_on(int cell, int direction) {
    if (cell < 0 || cell >= COUNT) return -1;
    switch (direction) {
        case 0: return cell - WIDTH >= 0 ? cell - WIDTH : -1;
        case 1: return cell + WIDTH < COUNT ? cell + WIDTH : -1;
        case 2: return cell % WIDTH > 0 ? cell - 1 : -1;
        default: return cell % WIDTH < WIDTH - 1 ? cell + 1 : -1;
    }
}
// The neighbour of a cell of a map of the kind, as neighbour_on; -1 for a kind other than
// 0, 1, 2. Inline, with the kind's width a constant: the walkers, the idle routines and the
// path searches ask it for every cell they look at (GCC would call each width's copy).
[[gnu::always_inline]] inline int neighbour_cell(int kind, int cell, int direction) {
    switch (kind) {
        case MAP_KIND_WORLD: return neighbour_on<WORLD_MAP_WIDTH, WORLD_MAP_CELLS>(cell, direction);
        case MAP_KIND_AREA: return neighbour_on<AREA_MAP_WIDTH, AREA_MAP_CELLS>(cell, direction);
        case MAP_KIND_INTERIOR: return neighbour_on<INTERIOR_MAP_WIDTH, INTERIOR_MAP_CELLS>(cell, direction);
        default: return -1;
    }
}
// The cell when 0 <= cell <= the kind's cell count (inclusive), else -1;
// a kind other than 0, 1, 2 returns the cell unchanged.
int check_cell_index(int cell, int kind);
// Top-left pixel of a cell on its own map (note the y, x order).
void cell_to_pixel(int kind, int cell, int& y, int& x);
// Pixel of a location's cell; relative 1 subtracts the camera of its view.
void location_to_pixel(int code, int& x, int& y, int relative);
// Screen point of a world cell in the perspective world view; leaves x, y
// untouched for a cell outside the view.
void world_cell_to_tilted_point(int cell, int& x, int& y);

int cell_distance(int cell_a, int kind, int cell_b);
int location_distance(int code_a, int code_b);
int world_distance(int code_a, int code_b);
int place_world_distance(int place_a, int place_b);

// Where the player stands: his character's location (0 without a player). g_player_location
// is the location he last entered a map at, which stays while he walks that map.
int player_location();

int is_same_map(int code_a, int code_b);
int is_same_map_2(int code_a, int code_b);
int is_on_player_map(int code);
int is_same_top_place(int code_a, int code_b);

// Writes the readable name of a location into buffer (size bytes).
// Mode 0: name with ":column/row"; mode 1: name alone.
void format_location_name(int code, char* buffer, int mode, int size);

int get_cell_object(int map, int kind, int cell);
void set_cell_object(int map, int cell, int value, int kind);
int get_location_object(int code);
void set_location_object(int code, int value);
int get_cell_digits(int map, int kind, int field, int part, int cell);

struct MapCell;
// The cell of a world (kind 0, map ignored), area map or interior, or null
// when the map or the cell lies outside its table. Cells 0 to the map's cell
// count are found (the first spare cell of each block included).
MapCell* find_map_cell(int map, int kind, int cell);
