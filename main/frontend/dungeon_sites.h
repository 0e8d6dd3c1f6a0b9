// Dungeon sites, names and populations.
#pragma once

// Stores a spawn-table row matching the dungeon's depth in the millions of PlaceRecord.monsters.
void pick_dungeon_population(int place);
