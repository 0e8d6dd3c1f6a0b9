#include "frontend/dungeon_sites.h"

// PLACEHOLDER: the choice of a dungeon population.
void pick_dungeon_population(int place) {}

// PLACEHOLDER: set_cell_terrain_kind of the dungeon sites code; keeps the stored terrain kind.
void set_cell_terrain_kind(int cell) { (void)cell; }

// PLACEHOLDER: set_dungeon_world_icon of the dungeon sites code; leaves the world cell's
// tiles as they are.
void set_dungeon_world_icon(int place) { (void)place; }

// PLACEHOLDER: generate_dungeon of the dungeon sites code; until the generator is built the
// place row stays empty and the world has no generated dungeon there.
void generate_dungeon(int place) { (void)place; }
