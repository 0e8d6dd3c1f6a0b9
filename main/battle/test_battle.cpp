/*
 * Drives a battle without a player, for developers: a loop that repeats one art between the two
 * leading units, a single update of all units, and a few hot keys. The loop orders the art through
 * run_test_unit_action, which keeps running battle frames until test_units_busy finds nobody
 * waiting; both units are then put back on the grid. That query also counts the wait counters
 * down, so it must be called once per frame. g_quit_requested ends the inner wait as well as the
 * outer loop.
 */
#include "battle/test_battle.h"

#include <initializer_list>

#include "battle/art_commands.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/frame_update.h"
#include "battle/momentum.h"
#include "items/arts.h"
#include "kit.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/test_harness.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

BattleRecord* current_battle() {
    // Row 0 does not count as a battle, so an unset g_current_battle gives nullptr and the callers
    // do nothing.
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return nullptr;
    return &g_battles[g_current_battle];
}

bool is_side_row(int side) { return side >= 1 && side < BATTLE_SIDE_ROWS; }

// The first unit of a side as a unit code, 0 when the side or its leader slot is empty.
int first_unit_of(int side) {
    if (!is_side_row(side) || g_battle_sides[side].slots[0].character == 0) return 0;
    // A unit code is side times UNIT_CODE_SIDE plus slot; the leader's slot 0 adds nothing.
    return side * UNIT_CODE_SIDE;
}

void give_test_art(int character) {
    // An art already in the slot is kept. The slots are handed over unfiltered, so ids that are no
    // character are dropped here.
    if (!is_character_id(character) || is_art_filled(g_arts[character][TEST_BATTLE_ART_SLOT])) return;
    copy_art_record(g_art_type_names[TEST_BATTLE_ART], &g_arts[character][TEST_BATTLE_ART_SLOT],
                    g_art_names[character][TEST_BATTLE_ART_SLOT],
                    g_art_descriptions[character][TEST_BATTLE_ART_SLOT], &g_art_types[TEST_BATTLE_ART],
                    g_art_type_descriptions[TEST_BATTLE_ART]);
}

// Takes a unit off its grid cell (the cell keeps no occupant) and puts it back on the grid.
void reseat_unit(int unit_code) {
    BattleUnitRecord* unit = find_battle_unit(unit_code);
    if (unit == nullptr) return;
    // The cell is cleared only if it still names this unit, so another unit that has since taken
    // it is not wiped from the grid.
    if (unit->cell >= 0 && unit->cell < BATTLE_GRID_CELLS && g_battle_grid[unit->cell].occupant == unit_code)
        g_battle_grid[unit->cell].occupant = 0;
    place_unit_on_grid(unit_code / UNIT_CODE_SIDE, unit_code % UNIT_CODE_SIDE);
}

}  // namespace

int test_units_busy() {
    const BattleRecord* battle = current_battle();
    if (battle == nullptr) return 0;
    // The scan does not stop at the first busy unit, because each waiting counter has to drop in
    // the same call. Counters of 3 and 1 make three calls return 1 and the fourth 0.
    int busy = 0;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character == 0) continue;
            // While the battle is frozen the counters stand still, so a freeze lengthens the wait
            // instead of using it up.
            if (battle->frozen == 1) {
                busy = 1;
            } else if (u.wait_counter > 0) {
                busy = 1;
                --u.wait_counter;
            }
        }
    }
    return busy;
}

void run_test_unit_action(int target_unit, int unit) {
    const BattleUnitRecord* target = find_battle_unit(target_unit);
    if (target == nullptr || find_battle_unit(unit) == nullptr) return;
    issue_art_command(unit, target->cell, TEST_BATTLE_ART_SLOT);
    // If the order leaves no wait counter running and the battle is not frozen, the loop ends
    // without a single frame.
    while (test_units_busy() == 1) {
        // ProcessMessage returns -1 once the window is closed or fails; the flag carries that to
        // the caller's loop too.
        if (ProcessMessage() == -1) g_quit_requested = 1;
        if (g_quit_requested != 0) return;
        update_battle_frame();
        Sleep(1);
    }
}

void setup_test_battle_units() {
    BattleRecord* battle = current_battle();
    if (battle == nullptr) return;
    g_developer_switches[1] = 1;
    g_developer_switches[3] = 1;
    g_developer_switches[4] = 0;
    g_developer_switches[6] = 2;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_side_row(side)) continue;
        // Must precede the loop, since the test action orders this slot without checking that it
        // holds an art.
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            give_test_art(g_battle_sides[side].slots[slot].character);
    }
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        draw_battle_scene();
        end_frame();
        update_battle_frame();
        // The leaders are looked up again in every frame, so the action waits, with the battle
        // still drawn and updated, until both sides have one.
        const int attacker = first_unit_of(battle->side0);
        const int defender = first_unit_of(battle->side1);
        if (attacker == 0 || defender == 0) continue;
        run_test_unit_action(defender, attacker);
        // On quitting the units are left where they are, with no reseating.
        if (g_quit_requested != 0) return;
        reseat_unit(attacker);
        reseat_unit(defender);
        // The side numbers need no check here: first_unit_of has already given a unit for both.
        // Empty slots are passed on as well.
        for (int side : {battle->side0, battle->side1})
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
                place_unit_sprite(side * UNIT_CODE_SIDE + slot);
    }
}

void update_battle_units() {
    BattleRecord* battle = current_battle();
    if (battle == nullptr) return;
    // The mode is reset first, so the unit updates below already run in mode 0.
    battle->mode = 0;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            if (g_battle_sides[side].slots[slot].character != 0) update_battle_unit(side, slot);
    }
}

void handle_battle_debug_keys() {
    if (g_developer_switches[DEV_START_MODE] != DEV_START_TEST_GAME) return;
    if (!is_character_id(g_player)) return;
    const int unit_code = g_characters[g_player].battle_unit;
    // The player's character may have no unit in a battle; without one there is no side to shift
    // or address.
    if (find_battle_unit(unit_code) == nullptr) return;
    const int side = unit_code / UNIT_CODE_SIDE;
    const int slot = unit_code % UNIT_CODE_SIDE;
    if (key_pressed(KEYREC_T, PRESS_ONCE)) shift_momentum(side, slot, 50);
    if (key_pressed(KEYREC_Y, PRESS_ONCE)) shift_momentum(side, slot, -50);
    if (key_pressed(KEYREC_I, PRESS_ONCE)) {
        char text[64];
        append_number(0, text, "testtest", 64);
        show_battle_banner(side, text, 0);
    }
}
