// The quest boards of the towns.
#pragma once

// deletes the unassigned town quests and refills the quest boards; nothing yet.
void regenerate_town_quests();

// The area location where a place's quest target appears: for a place that owns area maps
// among rows 300 .. 599 (int 15 above 0) the one of them farthest in rows (those with a
// spawn cell first), else the place itself; gives that area its spawn cell when it has none
// yet. Returns 1000000 + area x 10000 + spawn cell (cell 0 when none could be chosen); 0
// for a row outside 1 .. 599.
int find_town_area_location(int place);
// Chooses the spawn cell of an area map: of 50 random floor cells (terrain kinds 1 .. 4 or
// 14, no link) of cells 194 .. 3901 at least 20 cells from where one arrives from the world
// map, the farthest, stored as the first seat cell (PlaceRecord.members[0] / 10000). Nothing
// when fewer than two cells qualify or the arrival cell is not known.
void make_area_spawn_cell(int place);

// The modal quest board of the keeper partner for the player.
void show_quest_board(int partner);
