/*
 * Static storage for the save-only buffers, zero until filled.
 */
#include "state/saves.h"

int g_reserved_block[RESERVED_BLOCK_INTS];
// Block = place - 500 in both arrays: place 542 uses block 42.
char g_dungeon_map_names[DUNGEON_SAVE_BLOCKS][PLACE_NAME_BYTES];
MapCell g_dungeon_map_cells[DUNGEON_SAVE_BLOCKS][AREA_MAP_CELL_ROWS];
