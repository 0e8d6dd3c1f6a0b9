#include "battle/damage.h"

#include "items/arts.h"
#include "state/battle.h"

// PLACEHOLDER: compute_art_damage of the damage rules; the art's power as it stands, until
// attack and defence values are built.
int compute_art_damage(int user, int target, int row, int slot, int aimed_cell, int timing) {
    (void)target;
    (void)row;
    (void)aimed_cell;
    (void)timing;
    const BattleUnitRecord* u = find_battle_unit(user);
    if (u == nullptr) return 0;
    const ArtRecord* a = art_slot(u->character, slot);
    if (a == nullptr || a->power < 0) return 0;
    return a->power > 9999 ? 9999 : a->power;
}
