/*
 * Derives a unit's guard-point maximum from its hand equipment, level and defence growth, then
 * refills, regenerates or halves the stored points by mode. An invalid side, slot or character
 * gives 0 and changes nothing.
 */
#include "battle/guard_points.h"

#include "battle/hit_tests.h"
#include "items/item_tables.h"
#include "state/battle.h"
#include "state/characters.h"

int update_unit_guard_points(int side, int slot, int mode) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return 0;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (!is_character_id(c)) return 0;
    auto guard_of = [](int item) {
        return is_item_row(item) && g_items[item].type != 0 ? item_guard_value(g_items[item]) : -1;
    };
    const int right = guard_of(g_characters[c].equipment[0]);
    const int left = guard_of(g_characters[c].equipment[1]);
    int guard = right >= 0 ? right : 0;
    if (left >= 0 && (left > right || right < 0)) guard = left;
    // Guard 12, level 10 and defence growth 500 give 24 + (10 + 20 + 10) * 5 = 224, or 280 with
    // trait 15.
    int max = 2 * guard + (g_characters[c].level + 20 + (g_character_growth[c][SKILL_DEFENCE] / 100) * 2) * 5;
    if (carries_trait(c, 15)) max = max * 125 / 100;
    switch (mode) {
        case 0: u.guard_points = max; break;
        case 1: {
            int r = max / 10;
            if (r < 30) r = 30;
            const BattleRecord* b = find_current_battle();
            if (b != nullptr && b->mode == BATTLE_MODE_UNSEEN) r *= 2;
            u.guard_points += r;
            if (u.guard_points >= max) {
                u.guard_points = max;
                u.guard_state = set_millions_part(u.guard_state, 0);
            }
            break;
        }
        case 2:
            u.guard_points = max / 2;
            // While this part is 1, get_block_percent lets hits through unblocked; the mode 1
            // regeneration clears it on reaching the maximum.
            u.guard_state = set_millions_part(u.guard_state, 1);
            break;
        default: break;
    }
    return max;
}
