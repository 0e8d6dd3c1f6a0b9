// Reading the shared map tables safely: cells by map kind with their bounds,
// the digit groups packed into MapCell and PlaceRecord, the danger regions of
// the world map and the music kind of a place.
//
// Stored numbers (map rows, cells, place rows) come from data and save files;
// every function here tests them against the table before indexing.
#pragma once

#include "field/model/location.h"
#include "state/field.h"

// The cell of a map, or nullptr when the map row or the cell is outside its
// table. Kind 0 world (map ignored; cells 0 .. 745472), 1 area map (maps 0 ..
// 601, cells 0 .. 4096), 2 interior (maps 0 .. 1201, cells 0 .. 544); the
// first spare cell of each map counts as inside.
MapCell* get_map_cell(int kind, int map, int cell);
// The cell a location code names, or nullptr.
MapCell* get_location_cell(int code);

// Tile code of layer 0 .. 8 (layer 8 is drawn over walkers); 0 for another layer.
int get_cell_tile(const MapCell& cell, int layer);
int get_cell_terrain_kind(const MapCell& cell);       // millions of MapCell.terrain
int get_cell_party_count(const MapCell& cell);        // low 3 digits of MapCell.terrain
int get_cell_resource_item(const MapCell& cell);      // millions of MapCell.resource_point
int is_cell_resource_available(const MapCell& cell);  // thousands group of resource_point
// 1 for the terrain kinds that are walls (0, 5, 6, 9, 11, 13, 15, 16, 20, 23,
// 24, 25, 27, 29) and for kinds outside 0 .. 29; 0 for the open kinds.
int is_wall_terrain(int terrain_kind);

// The danger region 0 .. 735 of a world cell; -1 for a cell outside the world.
int get_danger_region(int world_cell);

// Packed fields of area places (rows 1 .. 599); 0 for rows outside the table.
int is_place_discovered(int place);  // ten-thousands group of flags nonzero
void set_place_discovered(int place, int discovered);
int is_dungeon_content_in_place(int place);  // hundreds group of flags
int get_place_population(int place);         // population / 10000
int get_place_thp(int place);                // population % 10000
int get_place_commerce(int place);           // millions of commerce_food
int get_place_food(int place);               // Food x 100: low 4 digits of commerce_food
int get_place_industry(int place);
int get_place_magic(int place);  // Magic x 100
int get_place_medical(int place);
int get_place_security(int place);       // Security x 100
int get_place_soldier_level(int place);  // SLv: millions of soldier_level
int get_place_resource(int place);       // millions of resource
int get_place_rank_progress(int place);  // thousands group of resource
int get_place_order_count(int place);    // millions of orders
int get_place_spawn_row(int place);      // millions of monsters
int get_place_monster_count(int place);  // thousands group of monsters
// Post cell k (0 .. 5) of an area place (kind 1) or interior (kind 2); 0 none.
int get_place_post_cell(int kind, int row, int k);
// Neighbour place k (0 .. 8) of an area place; 0 empty.
int get_place_neighbour(int place, int k);

// Light of an area place (kind 1) or interior (kind 2): 1 when the map follows
// daylight under the open sky (millions of PlaceRecord.light equal to 1).
int is_open_sky_place(int kind, int row);
// 1 when the place is always dark (not open sky, ten-thousands group nonzero).
int is_always_dark_place(int kind, int row);

// Music kind of the map of an area place (kind 1) or interior (kind 2): an
// interior with music kind 0 takes the music kind of the area place it stands
// in. 0 for rows outside the tables and other kinds.
int get_place_music_kind(int kind, int row);

// ---------------------------------------------------------------- development values
// The development values of castles and towns, each a 4-digit group of one of five ints:
// Comme | Food, Ind | Magic, Medic | Secur, Popul | THp, SLv | a fifth low value. Comme,
// Food, Ind, Magic, Medic, Secur and SLv are kept in hundredths (1500 shows as 15), Popul,
// THp and the fifth low value whole.
enum PlaceValue : int {
    PLACE_VALUE_COMMERCE = 0,
    PLACE_VALUE_FOOD = 1,
    PLACE_VALUE_INDUSTRY = 2,
    PLACE_VALUE_MAGIC = 3,
    PLACE_VALUE_MEDICINE = 4,
    PLACE_VALUE_SECURITY = 5,
    PLACE_VALUE_POPULATION = 6,
    PLACE_VALUE_THP = 7,
    PLACE_VALUE_SOLDIER_LEVEL = 8,
    PLACE_VALUE_FIFTH_LOW = 9,
};
constexpr int PLACE_VALUE_COUNT = 10;
constexpr int PLACE_VALUE_MAX = 9999;

// The stored group (hundredths or whole as above); 0 for a row or value code out of range.
int get_place_value(int place, int value);
// Stores amount, kept within 0..9999, in its group; the other group of the int stays.
// Nothing for a row or value code out of range.
void set_place_value(int place, int value, int amount);

// Resource field: Resource x 1000000 + rank progress x 1000 + three low digits. The setters
// keep the other groups; Resource and progress are kept within 0..999.
void set_place_resource(int place, int resource);
void set_place_rank_progress(int place, int progress);
// Clears the three low digits of the Resource field.
void clear_place_resource_low(int place);
// Order field: orders x 1000000 + call-up capacity x 10000 + four low digits.
void set_place_order_count(int place, int orders);         // kept within 0..999
int get_place_call_up_capacity(int place);                 // (orders / 10000) % 100
void set_place_call_up_capacity(int place, int capacity);  // kept within 0..99
// per_rank x rank + base for a place's rank (a level, most often), worked out in 64 bits and
// brought within an int: a rank damaged in a data or save file gives a value at the int's
// end instead of an overflow.
int scaled_place_rank(int rank, int per_rank, int base);
// The speciality 1..7 of a place (millions group of its flags field), 0 none.
int get_place_speciality(int place);
