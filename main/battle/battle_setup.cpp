#include "battle/battle_setup.h"

#include "battle/test_battle.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/battle.h"

// PLACEHOLDER: start_encounter_battle; records its call in the message log until built.
int start_encounter_battle(int a, int b, int type, int event) {
    (void)a;
    (void)b;
    (void)type;
    (void)event;
    add_log_message(0, "start_encounter_battle");
    return 0;
}

// PLACEHOLDER: start_battle of the battle set-up; until built it only switches a shown or
// developer battle to the battle scene (remembering where to return) and hands the
// developer modes to the test harness.
int start_battle(int re_entered) {
    (void)re_entered;
    add_log_message(0, "start_battle");
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return 0;
    BattleRecord& battle = g_battles[g_current_battle];
    if (battle.mode == 2) return 0;
    battle.return_point = g_scene * 1000000 + g_screen_mode * 10000;
    g_screen_mode = SCREEN_BATTLE;
    g_scene = SCENE_BATTLE;
    if (battle.mode == 1) setup_test_battle_units();
    if (battle.mode == 3) update_battle_units();
    return 0;
}

// PLACEHOLDER: place_unit_on_grid of the battle set-up; marks the unit as the occupant of
// its grid cell until built.
void place_unit_on_grid(int side, int slot) {
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    const BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    if (unit.character == 0 || unit.cell < 0 || unit.cell >= BATTLE_GRID_CELLS) return;
    g_battle_grid[unit.cell].occupant = side * UNIT_CODE_SIDE + slot;
}

// PLACEHOLDER: place_unit_sprite of the battle set-up; nothing until the unit actors exist.
void place_unit_sprite(int unit_code) { (void)unit_code; }
