/*
 * Defines the shared battle tables, zeroed at program start, so every battle row begins free and
 * none is current.
 */
#include "state/battle.h"

BattleRecord g_battles[BATTLE_ROWS];
BattleSideRecord g_battle_sides[BATTLE_SIDE_ROWS];
BattleGridCellRecord g_battle_grid[BATTLE_GRID_CELLS];
int g_current_battle;
HitResultRecord g_hit_results[HIT_RESULT_ROWS];
int g_chain_arts[CHAIN_SIDES][CHAIN_SLOTS][CHAIN_ART_ENTRIES];
int g_chain_bonus[CHAIN_SIDES][CHAIN_SLOTS][CHAIN_BONUS_WORDS];

