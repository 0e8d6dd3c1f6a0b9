#include "battle/knockouts.h"

#include <initializer_list>

#include "state/battle.h"
#include "state/characters.h"

// PLACEHOLDER: roll_knockback of the knock-out rules; no unit is pushed back yet, the
// chance of a standing unit is spent.
void roll_knockback(int side, int slot) {
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    if (is_character_id(u.character) && g_character_stats[u.character].current_hp >= 1)
        u.knockback_chance = 0;
}

// PLACEHOLDER: resolve_knockouts of the knock-out rules; a fighting unit at 0 HP falls
// (no guts, no banner, no aftermath yet).
void resolve_knockouts() {
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return;
    const BattleRecord& b = g_battles[g_current_battle];
    for (int side : {b.side0, b.side1}) {
        if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (!is_character_id(u.character) || u.down_state != UNIT_FIGHTING) continue;
            if (g_character_stats[u.character].current_hp < 1) u.down_state = UNIT_FALLEN;
        }
    }
}

// PLACEHOLDER: knock_out_unit of the knock-out rules; the unit leaves the field and its cell
// (no aftermath yet).
void knock_out_unit(int unit_code) {
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr) return;
    u->down_state = UNIT_OUT_OF_FIELD;
    if (is_battle_cell(u->cell) && g_battle_grid[u->cell].occupant == unit_code) g_battle_grid[u->cell].occupant = 0;
}
