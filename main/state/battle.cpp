#include "state/battle.h"

BattleRecord g_battles[BATTLE_ROWS];
BattleSideRecord g_battle_sides[BATTLE_SIDE_ROWS];
BattleGridCellRecord g_battle_grid[BATTLE_GRID_CELLS];
int g_current_battle;
HitResultRecord g_hit_results[HIT_RESULT_ROWS];
int g_chain_arts[CHAIN_SIDES][CHAIN_SLOTS][CHAIN_ART_ENTRIES];
int g_chain_bonus[CHAIN_SIDES][CHAIN_SLOTS][CHAIN_BONUS_WORDS];

BattleUnitRecord* find_battle_unit(int unit_code) {
    if (unit_code < UNIT_CODE_SIDE) return nullptr;
    int side = unit_code / UNIT_CODE_SIDE;
    int slot = unit_code % UNIT_CODE_SIDE;
    if (side >= BATTLE_SIDE_ROWS || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord* unit = &g_battle_sides[side].slots[slot];
    if (unit->character == 0) return nullptr;
    return unit;
}
