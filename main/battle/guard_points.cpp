#include "battle/guard_points.h"

#include "state/battle.h"

// PLACEHOLDER: update_unit_guard_points of the battle units; answers the unit's current
// guard points as its maximum and changes nothing.
int update_unit_guard_points(int side, int slot, int mode) {
    (void)mode;
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_SLOTS) return 0;
    return g_battle_sides[side].slots[slot].guard_points;
}
