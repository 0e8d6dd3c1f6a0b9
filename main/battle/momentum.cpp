#include "battle/momentum.h"

#include <algorithm>

#include "state/battle.h"

// PLACEHOLDER: shift_momentum of the battle momentum rules; until built it moves the pair
// by the change for the unit's side flag, kept within 0 .. 2000.
void shift_momentum(int side, int slot, int change) {
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return;
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    BattleRecord& battle = g_battles[g_current_battle];
    const int flag = g_battle_sides[side].slots[slot].side_flag == 1 ? 1 : 0;
    const int mine = std::clamp(battle.momentum[flag] + change, 0, MOMENTUM_TOTAL);
    battle.momentum[flag] = mine;
    battle.momentum[1 - flag] = MOMENTUM_TOTAL - mine;
}
