// The quest boards of the towns.
#pragma once

#include "state/field.h"

// The depth value of a place (int 15): above 0 when it owns area maps below it.
inline int place_depth(const PlaceRecord& p) { return p.reserved15; }

constexpr int BOARD_QUEST_LIMIT = 10;
constexpr int QUEST_ITEM_CANDIDATES = 500;
constexpr int QUEST_CLIENT_CANDIDATES = 3000;

// Scratch counters of one refill (never saved).
struct QuestBoardWork {
    int open[600];      // quests of kinds 1 .. 5 posted at each place's board
    int patrol[600];    // of them patrols
    int lair[600];      // of them lair quests
    int targeted[600];  // 1 when a lair quest names the dungeon
    int items[QUEST_ITEM_CANDIDATES];
    int item_count;
    int clients[QUEST_CLIENT_CANDIDATES];
    int client_used[QUEST_CLIENT_CANDIDATES];
    int client_count;
};

// Deletes every board quest nobody has taken and refills the boards. Called on days 10, 20
// and 30 and by a new game.
void regenerate_town_quests();
// Tops every castle and town board up to ten quests (200 attempts a place) and keeps one
// open extermination quest per board.
void refill_quest_boards(QuestBoardWork& work);
// One attempt of the refill at place p (attempt 0 always tries a lair quest); 1 when a quest
// was posted. Only during refill_quest_boards.
int generate_town_quest(int p, int attempt);
// The five generators (1 when posted): they read the refill's work area.
int make_delivery_quest(int p, int client);
int make_courier_quest(int p, int client);
int make_extermination_quest(int p);
int make_patrol_quest(int p);
int make_lair_quest(int p);
// Deletes the other open extermination quests of the same board.
void drop_duplicate_exterminations(int task);
// A random class-2 unit type of level min_level .. min_level + 9 (of race group `group`,
// any when 0); 0 when none.
int pick_lair_boss_type(int group, int min_level);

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
