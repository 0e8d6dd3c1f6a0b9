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

#include "shell/input.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"

// PLACEHOLDER: move_grid_cursor of the battle view; reads W, A, S, D and the left stick
// only (every frame while Shift is held, else with key repeat).
int move_grid_cursor(int cell) {
    const int mode = key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) || key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME)
                         ? PRESS_EVERY_FRAME
                         : PRESS_REPEAT;
    int step = 0;
    if (key_pressed(KEYREC_W, mode) || pad_pressed(mode, PAD_LSTICK_UP)) step = -10;
    if (key_pressed(KEYREC_S, mode) || pad_pressed(mode, PAD_LSTICK_DOWN)) step = 10;
    if (key_pressed(KEYREC_D, mode) || pad_pressed(mode, PAD_LSTICK_RIGHT)) step = 1;
    if (key_pressed(KEYREC_A, mode) || pad_pressed(mode, PAD_LSTICK_LEFT)) step = -1;
    if (step == 0) return cell;
    const int next = cell + step;
    if (next < 0 || next >= BATTLE_GRID_CELLS) return cell;
    if ((step == 1 || step == -1) && next / BATTLE_GRID_COLUMNS != cell / BATTLE_GRID_COLUMNS) return cell;
    play_se(SE_CURSOR, SE_MODE_NORMAL);
    return next;
}

// PLACEHOLDER: click_grid_cell of the battle view; the cell under the pointer in the
// unzoomed grid area.
int click_grid_cell(int cell) {
    if (g_mouse_x >= 317 && g_mouse_x < 717 && g_mouse_y >= 294 && g_mouse_y < 494) {
        play_se(SE_CURSOR, SE_MODE_NORMAL);
        return (g_mouse_y - 294) / 40 * BATTLE_GRID_COLUMNS + (g_mouse_x - 317) / 40;
    }
    return cell;
}

// PLACEHOLDER: find_player_unit of the battle view; the first unit of either side with
// player_controlled 1.
int find_player_unit() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return 0;
    for (int side : {battle->side0, battle->side1}) {
        if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character == 0 || u.player_controlled != 1) continue;
            battle->player_unit = make_unit_code(side, slot);
            return u.character;
        }
    }
    return 0;
}

// PLACEHOLDER: draw_cursor_squares of the battle loop; a plain 40 x 40 frame on the cursor
// cell instead of the square particles.
void draw_cursor_squares(int unit, int cursor, int blink, int start) {
    (void)unit;
    (void)blink;
    (void)start;
    if (cursor < 0 || cursor >= BATTLE_GRID_CELLS) return;
    draw_frame_14px(1, 200, 5, g_battle_grid[cursor].x + 317, g_battle_grid[cursor].y + 294, 40, 40);
}
