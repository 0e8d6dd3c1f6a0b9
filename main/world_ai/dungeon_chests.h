// The treasure chests of the dungeons, restocked once a month.
#pragma once

constexpr int DUNGEON_CHEST_TARGET = 5;       // a dungeon is restocked while it holds fewer
constexpr int DUNGEON_CHEST_ATTEMPTS = 100;   // draws of one restock of a dungeon
constexpr int DUNGEON_CHEST_CLEARANCE = 160;  // pixels kept free around the way in and out
constexpr int DUNGEON_CHEST_FIRST_CELL = 65;
constexpr int DUNGEON_CHEST_LAST_CELL = 4030;

// Recounts the chests lying on every area map into PlaceEconomyRecord.chest_count (map
// objects of subtype 50) and fills every dungeon (place rows 300..599 of kind 3) that holds
// fewer than five; the item roll bonuses are cleared first, so chest items roll plain.
void restock_dungeon_chests();

// Drops locked chests with a random item of the dungeon's level on free cells of its area
// map that lie more than 160 px from its first and last linked cells (private cells only
// in generated dungeons, rows 500 and up): up to 100 draws, until the dungeon holds five,
// and from two on each draw may end the filling by chance. A draw whose item cannot be
// made (no item type, or a full item table) makes no chest but still counts as one.
void place_dungeon_chest(int place);
