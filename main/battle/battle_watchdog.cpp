#include "battle/battle_watchdog.h"

#include <initializer_list>

#include "battle/art_commands.h"
#include "battle/battle_grid.h"
#include "items/arts.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/test_harness.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

void copy_master_into_slot(int character, int slot, int art_type) {
    copy_art_record(g_art_type_names[art_type], &g_arts[character][slot], g_art_names[character][slot],
                    g_art_descriptions[character][slot], &g_art_types[art_type],
                    g_art_type_descriptions[art_type]);
}

// The developer key BACK: the player's unit uses the test art on the first unit of the
// other side; the slot is emptied (from art type 0) as soon as nobody acts.
void run_test_art_key() {
    if (!is_character_id(g_player)) return;
    const int character = g_player;
    if (key_pressed(KEYREC_BACK, PRESS_ONCE)) {
        const int unit_code = g_characters[character].battle_unit;
        const BattleUnitRecord* unit = find_battle_unit(unit_code);
        if (unit != nullptr) {
            copy_master_into_slot(character, WATCHDOG_TEST_SLOT, WATCHDOG_TEST_ART);
            int cell = unit->cell;
            const BattleRecord& battle = g_battles[g_current_battle];
            const int other = unit->side_flag == 0 ? battle.side1 : battle.side0;
            const BattleUnitRecord* target = find_battle_unit(other * UNIT_CODE_SIDE);
            if (target != nullptr) cell = target->cell;
            issue_art_command(unit_code, cell, WATCHDOG_TEST_SLOT);
            return;
        }
    }
    if (g_arts[character][WATCHDOG_TEST_SLOT].art_type == WATCHDOG_TEST_ART && find_acting_unit() == 0)
        copy_master_into_slot(character, WATCHDOG_TEST_SLOT, 0);
}

}  // namespace

void watch_battle_stall() {
    // A battle row outside the table has no counter to keep.
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return;
    BattleRecord& battle = g_battles[g_current_battle];
    int holding = -1;
    for (int row = 0; row < BATTLE_OBJECT_ROWS; ++row) {
        const BattleObjectRecord& o = g_battle_objects[row];
        if (o.type > 0 && o.frozen > 0) {
            holding = row;
            break;
        }
    }
    if (holding < 0) {
        battle.stall_counter = 0;
    } else {
        ++battle.stall_counter;
        if (battle.stall_counter >= BATTLE_STALL_LIMIT) {
            show_numbers_in_caption(g_local_time[LOCAL_SECOND], 1, battle.stall_counter, holding, 0);
            for (BattleObjectRecord& o : g_battle_objects)
                if (o.type > 0) o.frozen = 0;
            // Counting starts again from 0, so an object that holds again at once is
            // released after another full BATTLE_STALL_LIMIT frames, not on every frame.
            battle.stall_counter = 0;
        }
    }
    if (g_developer_switches[DEV_HOT_KEYS] == 1) run_test_art_key();
}
