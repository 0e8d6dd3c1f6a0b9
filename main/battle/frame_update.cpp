#include "battle/frame_update.h"

#include "state/battle.h"

// PLACEHOLDER: update_battle_frame of the battle frame update; until built it only counts
// the battle's frames.
void update_battle_frame() {
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return;
    BattleRecord& battle = g_battles[g_current_battle];
    if (battle.frame_count < 999999) ++battle.frame_count;
}

// PLACEHOLDER: update_battle_unit of the battle frame update; nothing until built.
void update_battle_unit(int side, int slot) {
    (void)side;
    (void)slot;
}
