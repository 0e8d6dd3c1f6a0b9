// The set-up sequence of a new world: the world files read, then the fix-ups of places,
// characters, items and map objects that turn the stored tables into a world ready to play.
#pragma once

// Builds a complete new world from world 1: clears the world tables, reads every world
// file and runs the fix-ups of places, characters, items and map objects.
void start_new_world();

// Empties every world table (only the leading ints of rows that the reset covers).
void clear_world_tables();

// load_map_files(1), the map objects, places, soldier units and danger grid of world 1,
// then the world fix-ups.
void load_world_files();

// The new-world set-up of area place row `place` (1..601; other rows are ignored).
void set_up_area_place(int place);

// The character files; `skip_relations` other than 0 leaves g_relations as it is.
// Then the character fix-ups.
void load_character_files(int skip_relations);
