#include "battle/statuses.h"

#include <initializer_list>

#include "state/battle.h"
#include "state/characters.h"

// PLACEHOLDER: tick_unit_statuses of the status effects; at each regeneration tick (nobody
// acting, the battle's cycle at 0) every ailment counter falls by one. Buffs, damage,
// healing and particles wait for the status rules.
void tick_unit_statuses(int side, int slot, int acting, int busy) {
    (void)busy;
    if (acting != 0 || side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS)
        return;
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS || g_battles[g_current_battle].cycle != 0)
        return;
    const int c = g_battle_sides[side].slots[slot].character;
    if (!is_character_id(c)) return;
    for (int k : {STATUS_POISON, STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE, STATUS_BLIND, STATUS_SILENCE,
                  STATUS_SEAL, STATUS_PANIC, STATUS_SLEEP}) {
        int v = character_status(g_characters[c], k);
        if (v > 0) set_character_status(g_characters[c], k, v > 49 ? 49 : v - 1);
    }
}

// PLACEHOLDER: roll_falling_asleep of the status effects; nobody falls asleep yet.
void roll_falling_asleep(int side, int slot) {
    (void)side;
    (void)slot;
}
