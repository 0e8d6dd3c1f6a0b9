// Location codes and map sizes.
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
