#include "battle/battle_ai.h"

#include <initializer_list>

#include "battle/art_commands.h"
#include "battle/battle_loop.h"
#include "state/battle.h"
#include "state/characters.h"

// PLACEHOLDER: run_battle_ai of the battle AI; no unit acts by itself until built. Once
// nobody acts, the first queued command of the player's side (either side, in slot order)
// is issued and dequeued, one per frame.
void run_battle_ai() {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr || find_acting_unit() != 0) return;
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character == 0 || u.queued_command < 0) continue;
            const int command = u.queued_command;
            u.queued_command = -1;
            issue_art_command(make_unit_code(side, slot), thousands_group(command), millions_part(command));
            return;
        }
    }
}

// PLACEHOLDER: pick_ai_revive_target of the battle AI; picks nobody yet.
void pick_ai_revive_target(int side, int slot) {
    (void)side;
    (void)slot;
}

// PLACEHOLDER: try_ai_chain_input of the battle AI's chain inputs; the AI makes no chain
// input yet.
int try_ai_chain_input(int side, int slot) {
    (void)side;
    (void)slot;
    return 0;
}
