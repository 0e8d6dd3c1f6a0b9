// The shared map tables: cells, places and interiors, their names, the danger
// grid, the explored flags, the visible-object list, the game-state block and
// the field scalars.
//
// Every table is a fixed array of little-endian 32-bit ints; the world files
// (wmap.dat, idmap.dat, hdmap.dat, idnem.dat, hdnem.dat, idsty.dat, hdsty.dat,
// wen00.dat) and the save files are raw dumps of them, row 0 first.
// The tables hold about 125 MB and live in static storage.
//
#pragma once

#include <cstddef>
#include <type_traits>

#include "state/location_code.h"

// ---------------------------------------------------------------- map sizes
constexpr int WORLD_CELL_ROWS = WORLD_MAP_CELLS + 2;
constexpr int AREA_MAP_CELL_ROWS = AREA_MAP_CELLS + 2;
constexpr int INTERIOR_CELL_ROWS = INTERIOR_MAP_CELLS + 2;
constexpr int AREA_PLACE_ROWS = 602;  // places 1 .. 599
constexpr int INTERIOR_ROWS = 1202;   // interiors 1 .. 1199
constexpr int AREA_PLACE_LAST = 599;
constexpr int INTERIOR_LAST = 1199;
constexpr int PLACE_NAME_BYTES = 32;
constexpr int DANGER_GRID_INTS = 738;  // 32 x 23 regions + 2 spare
constexpr int DANGER_REGION_COUNT = 736;
constexpr int VISIBLE_MAP_OBJECT_INTS = 80000;

// ---------------------------------------------------------------- MapCell
// 8 ints, 32 bytes; the same record in all three cell tables.
struct MapCell {
    int tiles[3];        // layers 0-2, 3-5, 6-8: layer a x 1000000 + b x 1000 + c
    int link;            // location code this cell leads to; 0 none
    int terrain;         // terrain kind x 1000000 + (carried) x 1000 + parties on the cell
    int object;          // g_map_objects row, WALL_OBJECT, or 0
    int resource_point;  // item type x 1000000 + available x 1000 + (kept)
    int reserved;

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(MapCell) == 32);
static_assert(std::is_standard_layout_v<MapCell>);
static_assert(offsetof(MapCell, link) == 12);
static_assert(offsetof(MapCell, object) == 20);

constexpr int WALL_OBJECT = 99999;
constexpr int TILE_BARRIER = 108;  // never drawn; removed from world layer 8 by the wall rebuild
constexpr int TERRAIN_KIND_COUNT = 30;

// ---------------------------------------------------------------- PlaceRecord
// 42 ints, 168 bytes; g_area_places (idsty.dat) and g_interiors (hdsty.dat).
struct PlaceRecord {
    int reserved0;
    int ruler;            // 1
    int lord;             // 2: interiors: the owner or keeper
    int kind;             // 3: PLACE_KIND_*; interiors: their own kind codes
    int music_kind;       // 4: 1 .. 7; interiors: 0 uses the owning place's
    int parent;           // 5
    int site;             // 6: location code of the site on the map above
    int rank;             // 7
    int light;            // 8
    int monsters;         // 9: spawn row x 1000000 + present x 1000 + wanderer type
    int ground_tint;      // 10: RRRGGGBBB
    int upper_tint;       // 11: RRRGGGBBB
    int layout_type;      // 12
    int parent_interior;  // 13
    int household;        // 14: interiors: 15 = a family house (keeper gets a spouse and a child)
    int reserved15;
    int floor_links[2];  // 16, 17: the places of a dungeon's next floors
    int reserved18;
    int building_kind;     // 19
    int orders;            // 20
    int ecology;           // 21
    int commerce_food;     // 22
    int industry_magic;    // 23
    int medical_security;  // 24
    int population;        // 25: population x 10000 + THp
    int soldier_level;     // 26
    int reserved27;
    int flags;       // 28: hundreds group content in place, ten-thousands group discovered
    int gold;        // 29
    int resource;    // 30
    int members[3];  // 31 .. 33: six post cells, first x 10000 + second
    int reserved34;
    int neighbours[3];  // 35 .. 37: nine place rows, three per int
    int trade_prices;   // 38
    int reserved39;
    int reserved40[2];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(PlaceRecord) == 168);
static_assert(std::is_standard_layout_v<PlaceRecord>);
static_assert(offsetof(PlaceRecord, building_kind) == 19 * 4);
static_assert(offsetof(PlaceRecord, flags) == 28 * 4);
static_assert(offsetof(PlaceRecord, trade_prices) == 38 * 4);
// Rows of g_interiors share the layout.
using InteriorRecord = PlaceRecord;

constexpr int PLACE_KIND_CASTLE = 1;
constexpr int PLACE_KIND_SETTLEMENT = 2;
constexpr int PLACE_KIND_DUNGEON = 3;
constexpr int PLACE_KIND_TOWN = 5;
constexpr int FIRST_TERRITORY_PLACE = 50;  // castles, towns and settlements 50 .. 299
constexpr int LAST_TERRITORY_PLACE = 299;
constexpr int FIRST_DUNGEON_PLACE = 300;  // dungeon-type places 300 .. 599
constexpr int FIRST_GENERATED_DUNGEON = 500;
constexpr int LAST_GENERATED_DUNGEON = 589;

// ---------------------------------------------------------------- the tables
extern MapCell g_world_cells[WORLD_CELL_ROWS];
extern MapCell g_area_cells[AREA_PLACE_ROWS][AREA_MAP_CELL_ROWS];
extern MapCell g_interior_cells[INTERIOR_ROWS][INTERIOR_CELL_ROWS];
extern char g_place_names[AREA_PLACE_ROWS][PLACE_NAME_BYTES];
extern char g_interior_names[INTERIOR_ROWS][PLACE_NAME_BYTES];
extern PlaceRecord g_area_places[AREA_PLACE_ROWS];
extern InteriorRecord g_interiors[INTERIOR_ROWS];
extern int g_danger_grid[DANGER_GRID_INTS];
extern int g_area_explored[AREA_PLACE_ROWS][AREA_MAP_CELL_ROWS];
extern int g_area_route_marks[AREA_MAP_CELLS];
extern int g_interior_route_marks[INTERIOR_MAP_CELLS];
extern int g_visible_map_objects[VISIBLE_MAP_OBJECT_INTS];

// ---------------------------------------------------------------- g_game_state
// 82 ints, saved whole as adata01.dat.
struct GameStateRecord {
    int player;           // 0
    int player_location;  // 1
    int player_map_kind;  // 2
    int world_number;     // 3
    int reserved4;
    int clock_hour;    // 5
    int clock_minute;  // 6
    int reserved7;
    int clock_frame;     // 8
    int weather;         // 9
    int clock_cycle31;   // 10
    int clock_cycle121;  // 11
    int new_day;         // 12
    int new_hour;        // 13
    int lord_menu_open;  // 14
    int reserved15;
    int time_skipping;       // 16
    int day_toggle;          // 17: alternates 0 and 9 each day
    int day_cycle30;         // 18: day counter 0 .. 29
    int day_counter;         // 19
    int clock_year;          // 20
    int clock_month;         // 21
    int clock_day;           // 22
    int clock_weekday;       // 23
    int lunch_box_taken;     // 24
    int proposal_cooldowns;  // 25
    int region_fade;         // 26
    int current_region;      // 27
    int clock_cycle361;      // 28: tick counter 0 .. 360
    int stop_pass_time;      // 29
    int save_version;        // 30
    int absence_warnings;    // 31
    int reserved32[3];
    int last_summoned;  // 35
    int reserved36[2];
    int shallow_dungeons;  // 38
    int reserved39;
    int double_gains;    // 40
    int reserved41[41];  // 41 .. 81

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(GameStateRecord) == 82 * 4);
static_assert(offsetof(GameStateRecord, clock_year) == 20 * 4);
static_assert(offsetof(GameStateRecord, double_gains) == 40 * 4);

extern GameStateRecord g_game_state;

// The words of g_game_state under their own names; each is the int of the block.
inline int& g_player = g_game_state.player;
inline int& g_player_location = g_game_state.player_location;
inline int& g_player_map_kind = g_game_state.player_map_kind;
inline int& g_clock_hour = g_game_state.clock_hour;
inline int& g_clock_minute = g_game_state.clock_minute;
inline int& g_clock_frame = g_game_state.clock_frame;
inline int& g_weather = g_game_state.weather;
inline int& g_clock_cycle31 = g_game_state.clock_cycle31;
inline int& g_clock_cycle121 = g_game_state.clock_cycle121;
inline int& g_new_day = g_game_state.new_day;
inline int& g_new_hour = g_game_state.new_hour;
inline int& g_lord_menu_open = g_game_state.lord_menu_open;
inline int& g_time_skipping = g_game_state.time_skipping;
inline int& g_day_counter = g_game_state.day_counter;
inline int& g_clock_year = g_game_state.clock_year;
inline int& g_clock_month = g_game_state.clock_month;
inline int& g_clock_day = g_game_state.clock_day;
inline int& g_clock_weekday = g_game_state.clock_weekday;
inline int& g_lunch_box_taken = g_game_state.lunch_box_taken;
inline int& g_proposal_cooldowns = g_game_state.proposal_cooldowns;
inline int& g_region_fade = g_game_state.region_fade;
inline int& g_current_region = g_game_state.current_region;
inline int& g_stop_pass_time = g_game_state.stop_pass_time;
inline int& g_save_version = g_game_state.save_version;
inline int& g_absence_warnings = g_game_state.absence_warnings;
inline int& g_last_summoned = g_game_state.last_summoned;
inline int& g_shallow_dungeons = g_game_state.shallow_dungeons;
inline int& g_double_gains = g_game_state.double_gains;

constexpr int WEATHER_CLEAR = 0;
constexpr int WEATHER_DULL = 1;
constexpr int WEATHER_RAIN = 2;

// ---------------------------------------------------------------- field scalars
// Not saved; set by entering a location.
extern int g_current_area_map;
extern int g_current_interior;
extern int g_world_camera_x;
extern int g_world_camera_y;
extern int g_local_camera_x;
extern int g_local_camera_y;
extern int g_arrival_scroll;     // 0 .. 24; 24 finished
extern int g_entering_location;  // 1 while entering a location
extern int g_world_number;       // number of the world data folder, 1
