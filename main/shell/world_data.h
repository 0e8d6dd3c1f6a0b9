// The world data files of the world folder (mdata\worldN): reading them into the world
// tables and turning the stored tables into a world ready to play.
#pragma once

constexpr int WORLD_DATA_VERSION = 103;  // the data version a new world carries

// Builds a complete new world from world 1: clears the world tables, reads every world
// file and runs the fix-ups of places, characters, items and map objects.
void start_new_world();

// Empties every world table (only the leading ints of rows that the reset covers).
void clear_world_tables();

// Reads the map files (cells, names, route lists, roads) of world `world`.
void load_map_files(int world);

// load_map_files(1), the map objects, places, soldier units and danger grid of world 1,
// then the world fix-ups.
void load_world_files();

// The new-world set-up of area place row `place` (1..601; other rows are ignored).
void set_up_area_place(int place);

// The item instances, their names and descriptions.
void load_item_files();

// The character files; `skip_relations` other than 0 leaves g_relations as it is.
// Then the character fix-ups.
void load_character_files(int skip_relations);
