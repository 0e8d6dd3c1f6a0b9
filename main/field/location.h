// Location codes and map geometry.
//
// Every position in the game is one int, the location code:
//   0 .. 999999                       a cell of the world map
//   1000000 + map * 10000 + cell      a cell of area map `map`
//   10000000 + map * 10000 + cell     a cell of interior `map`
#pragma once

constexpr int MAP_KIND_WORLD = 0;
constexpr int MAP_KIND_AREA = 1;
constexpr int MAP_KIND_INTERIOR = 2;

constexpr int WORLD_MAP_WIDTH = 1024;
constexpr int WORLD_MAP_ROWS = 728;
constexpr int WORLD_MAP_CELLS = WORLD_MAP_WIDTH * WORLD_MAP_ROWS;  // 745472
constexpr int AREA_MAP_WIDTH = 64;
constexpr int AREA_MAP_ROWS = 64;
constexpr int AREA_MAP_CELLS = AREA_MAP_WIDTH * AREA_MAP_ROWS;  // 4096
constexpr int INTERIOR_MAP_WIDTH = 32;
constexpr int INTERIOR_MAP_ROWS = 17;
constexpr int INTERIOR_MAP_CELLS = INTERIOR_MAP_WIDTH * INTERIOR_MAP_ROWS;  // 544
constexpr int CELL_PIXELS = 32;

// Answer of location_distance when two codes cannot be compared.
constexpr int LOCATION_FAR = 999999;

// Splits a code into map index, map kind and cell; always writes all three.
// Plain arithmetic, no range test: callers check the cell before indexing.
inline void decode_location(int code, int& map, int& kind, int& cell) {
  if (code <= 999999) {
    map = 0;
    kind = MAP_KIND_WORLD;
    cell = code;
  } else if (code >= 10000000) {
    kind = MAP_KIND_INTERIOR;
    map = (code - 10000000) / 10000;
    cell = (code - 10000000) % 10000;
  } else {
    kind = MAP_KIND_AREA;
    map = (code - 1000000) / 10000;
    cell = (code - 1000000) % 10000;
  }
}

// The code of a cell; 0 for a kind other than 0, 1, 2.
int make_location(int kind, int cell, int map);
// Cells a row: 1024, 64, 32; 0 for other kinds.
int map_width(int kind);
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
