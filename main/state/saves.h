// The save-slot header and the buffers that exist only for the save files: the reserved
// block, and the copies of the generated dungeons' names and map cells (the world files
// that a load reads again do not hold the generated dungeons).
#pragma once

#include "state/field.h"

// ---------------------------------------------------------------- SaveSlotHeader
// 22 ints; the first file of a slot (adata00.dat).
struct SaveSlotHeader {
    int version;  // data version of the save; 0 or less: an empty slot
    int year;     // real date and time of the save
    int month;
    int day;
    int hour;
    int minute;
    int play_hours;  // play time at the save
    int play_minutes;
    int play_seconds;
    int reserved9[13];  // 9 .. 21: 0
};
static_assert(sizeof(SaveSlotHeader) == 22 * 4);

constexpr int SAVE_SLOT_COUNT = 10;  // slots 1 .. 10

// ---------------------------------------------------------------- save buffers
constexpr int RESERVED_BLOCK_INTS = 3072;
// The developer test block: saved and loaded with every slot and read by the test-game
// start (load_test_block); nothing else reads it. Cleared by the new-world reset.
extern int g_reserved_block[RESERVED_BLOCK_INTS];

// The generated dungeons are area places 500 .. 599; block k holds place 500 + k, and the
// two spare blocks stay zero.
constexpr int DUNGEON_SAVE_FIRST_PLACE = 500;
constexpr int DUNGEON_SAVE_MAPS = 100;
constexpr int DUNGEON_SAVE_BLOCKS = 102;
constexpr int DUNGEON_SAVE_CELL_INTS = 7;  // ints 0 .. 6 of each cell are kept
// Names of places 500 .. 599 as saved.
extern char g_dungeon_map_names[DUNGEON_SAVE_BLOCKS][PLACE_NAME_BYTES];
// Cells of area maps 500 .. 599 as saved (int 7 and cells 4096, 4097 stay 0).
extern MapCell g_dungeon_map_cells[DUNGEON_SAVE_BLOCKS][AREA_MAP_CELL_ROWS];

// The resource points of the world and area maps, as a list of (code, value) pairs.
constexpr int SPARSE_LAYER_ENTRIES = 30000;
constexpr int SPARSE_LAYER_INTS = 60002;  // codes 0 .. 29999, values 30000 .. 59999, 2 spare
