#include "battle/hit_chains.h"

#include "state/battle.h"

// PLACEHOLDER: clear_chain_record of the hit chains; clears the unit's chain counts (the
// chain banner and the chain table are not kept yet).
void clear_chain_record(int side, int slot) {
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    g_battle_sides[side].slots[slot].chain_record = 0;
}
