#include "battle/battle_loop.h"

#include <initializer_list>

#include "kit.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/battle.h"

// PLACEHOLDER: the battle loop (scene 50); pumps the messages once (a closed window sets
// g_quit_requested) and returns, so a shown battle goes straight to its end.
void run_battle_scene() {
    if (g_quit_requested != 0) return;
    if (ProcessMessage() == -1) g_quit_requested = 1;
}
// PLACEHOLDER: one frame of the battle scene drawing; draws nothing yet.
void draw_battle_scene() {}

// PLACEHOLDER: find_acting_unit, the action lock of the battle loop: the first unit of the
// first then the second side whose action object runs, else the first whose wait counter
// is 25 or more.
int find_acting_unit() {
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return 0;
    const BattleRecord& battle = g_battles[g_current_battle];
    for (int pass = 0; pass < 2; ++pass) {
        for (int side : {battle.side0, battle.side1}) {
            if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
                const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
                if (u.character == 0) continue;
                if (pass == 0 ? u.action_object > 0 : u.wait_counter >= 25)
                    return side * UNIT_CODE_SIDE + slot;
            }
        }
    }
    return 0;
}

// PLACEHOLDER: show_battle_banner of the battle view; records the banner's text in the
// message log until built.
int show_battle_banner(int side, const char* text, int heading) {
    (void)side;
    (void)heading;
    add_log_message(0, text);
    return 0;
}

// PLACEHOLDER: wait_frames of the battle view; pumps the messages once (a closed window
// sets g_quit_requested) and draws nothing until the battle view is built.
void wait_frames(int kind, int count) {
    (void)kind;
    (void)count;
    if (g_quit_requested != 0) return;
    if (ProcessMessage() == -1) g_quit_requested = 1;
}
