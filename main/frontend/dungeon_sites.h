// Dungeon sites, names and populations.
#pragma once

// Stores a spawn-table row matching the dungeon's depth in the millions of PlaceRecord.monsters.
void pick_dungeon_population(int place);

// Derives and stores the terrain kind of one world cell from its tiles.
void set_cell_terrain_kind(int cell);

// Writes the icon of the dungeon's theme into its site's world cell.
void set_dungeon_world_icon(int place);

// Makes a generated dungeon in the empty area place row: site, name, floor and population.
void generate_dungeon(int place);
