/*
 * Drives the battle on screen, frame by frame, until it is decided or the game quits. While no
 * player-controlled unit is on the field, a spectator loop runs the fight; once one appears, the
 * scene state is rebuilt around it and the player's loop takes over. Both loops share
 * g_scene_state and the same simulation steps, and a decided battle ends the frame before the
 * cursor and panels are drawn. Input is handled after the frame has been shown, so a click acts on
 * the entry that was under the pointer in that picture, and the selection object receives the
 * cursor last.
 */
#include "battle/battle_loop.h"

#include <cstdlib>
#include <initializer_list>

#include "battle/art_commands.h"
#include "battle/art_panel.h"
#include "battle/battle_ai.h"
#include "battle/battle_end.h"
#include "battle/battle_orders.h"
#include "battle/battle_view.h"
#include "battle/battle_watchdog.h"
#include "battle/field_hud.h"
#include "battle/frame_update.h"
#include "battle/reserves.h"
#include "battle/siege_panel.h"
#include "battle/test_battle.h"
#include "battle/unseen_battles.h"
#include "battle_objects/object_table.h"
#include "characters/battle_unit_panel.h"
#include "characters/derived_stats.h"
#include "frontend/options.h"
#include "items/arts.h"
#include "kit.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/items.h"

namespace {

// Stored in a square's parent field, which is how draw_cursor_squares finds its own particles
// again.
constexpr int CURSOR_SQUARE_TAG = 6666;
constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int SE_CANCEL = 2;
constexpr int SE_CONFIRM = 3;
constexpr int SE_REFUSED = 99;

// The loop state of the running battle scene.
struct SceneState {
    int player_unit = 0;
    int cursor = 0;
    // The enemy cell the cursor opened on, -1 for none; while the cursor is on it,
    // draw_cursor_squares does not re-centre the squares.
    int start_cell = -1;
    ArtCommandEntry entries[ART_COMMAND_ENTRIES] = {};
    int page = 0;
    // 1 to 28 stand for entries[hovered - 1], HOVER_MESSAGE_LOG for the message log.
    int hovered = 0;
    // Runs from 0 to 25 and wraps, a cycle of 26 frames that times the glow and the squares.
    int blink = 0;
    int cursor_object = 0;
    bool idle_anchor_set = false;
    int idle_x = 0;
    int idle_y = 0;
};
SceneState g_scene_state;

// Codes below 1 and slots past the used ones give nullptr, but an empty slot still gives a
// pointer, so a caller that needs a character must check for it.
BattleUnitRecord* unit_of(int code) {
    const int side = unit_code_side(code);
    const int slot = unit_code_slot(code);
    if (code < 1 || !is_battle_side_row(side) || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    return &g_battle_sides[side].slots[slot];
}

bool valid_cell(int cell) { return cell >= 0 && cell < BATTLE_GRID_CELLS; }

// Centre-page entries of the art pages.
constexpr int ART_PAGE[5][4] = {
    {24, 25, 26, 27}, {0, 1, 2, 3}, {4, 5, 6, 7}, {16, 17, 18, 19}, {20, 21, 22, 23}};

// The lifetime is permanent, so the object has to be ended by hand, as run_spectator_loop does by
// zeroing its type. finish_frame_steps keeps value equal to the cursor.
void start_cursor_object(int owner, int value) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = OBJECT_TYPE_SELECTION;
    o.layer = EFFECT_LAYER_NUMBERS;
    o.lifetime = BATTLE_OBJECT_PERMANENT;
    o.owner = owner;
    o.value = value;
    g_scene_state.cursor_object = row;
}

// The simulation steps shared by the battle frame and the spectator loop: world time, the
// victory test, charged arts, the frame update, reserves and the AI, then the view.
int run_simulation_steps(BattleRecord& b) {
    if (b.cycle_61 >= 60) pass_world_time_in_battle();
    SetDrawScreen(DX_SCREEN_BACK);
    const int decided = test_battle_result();
    // The verdict comes before the charged arts, the frame update and the AI, so none of them runs
    // in a battle already decided.
    if (decided != 0) return decided;
    release_charged_arts();
    update_battle_frame();
    bring_in_reserves();
    run_battle_ai();
    draw_scene_background();
    return 0;
}

// The pointer counts as idle (keyboard control) while outside the screen; it stops being
// idle once it moves 20 pixels from where it became idle, or on a right click.
void update_pointer_idle() {
    SceneState& s = g_scene_state;
    const bool outside = g_mouse_x < 0 || g_mouse_y < 0 || g_mouse_x >= 1024 || g_mouse_y >= 768;
    if (outside) {
        if (g_mouse_idle == 0 || !s.idle_anchor_set) {
            s.idle_x = g_mouse_x;
            s.idle_y = g_mouse_y;
            s.idle_anchor_set = true;
        }
        g_mouse_idle = 1;
        return;
    }
    if (g_mouse_idle == 1) {
        if (!s.idle_anchor_set) {
            s.idle_x = g_mouse_x;
            s.idle_y = g_mouse_y;
            s.idle_anchor_set = true;
        }
        // The distance is the sum of both axes: after leaving at (1030, 400) the pointer is still
        // idle at (1018, 400), 12 pixels away, and active at (1005, 400), 25 away.
        if (std::abs(g_mouse_x - s.idle_x) + std::abs(g_mouse_y - s.idle_y) >= MOUSE_IDLE_DISTANCE) {
            g_mouse_idle = 0;
            s.idle_anchor_set = false;
        }
    }
}

int player_side_flag() {
    const BattleUnitRecord* p = unit_of(g_scene_state.player_unit);
    return p == nullptr ? 0 : p->side_flag;
}

// stepped is shared by the step keys, so together they start one step at most per frame; a refused
// step leaves it false and the next key may still try. The cell may lie off the grid or across a
// row end, as can_move_to_cell refuses both.
void try_step(int to, bool& stepped) {
    const BattleUnitRecord* p = unit_of(g_scene_state.player_unit);
    if (stepped || p == nullptr) return;
    if (can_move_to_cell(to, g_scene_state.player_unit) == 1) {
        move_unit_to_cell(g_scene_state.player_unit, to);
        stepped = true;
    } else {
        play_se(SE_REFUSED, 0);
    }
}

void order_whole_side_economy() {
    const BattleUnitRecord* p = unit_of(g_scene_state.player_unit);
    if (p == nullptr) return;
    const int side = unit_code_side(g_scene_state.player_unit);
    for (BattleUnitRecord& u : g_battle_sides[side].slots) {
        if (u.character == 0) continue;
        // Replaces the action digit, the ten-thousands of orders, with 3 and keeps the rest: 20415
        // with action 2 becomes 30415.
        u.orders = u.orders - battle_orders_action(u.orders) * 10000 + 3 * 10000;
    }
    add_log_message(0, "全員に節約の指示をしました。");
}

// The keyboard and pad commands of the battle frame.
void read_commands() {
    SceneState& s = g_scene_state;
    const int pu = s.player_unit;
    // The four arts of the centre page.
    static constexpr int ART_KEYS[4] = {KEYREC_UP, KEYREC_LEFT, KEYREC_RIGHT, KEYREC_DOWN};
    static constexpr int ART_PADS[4] = {PAD_Y, PAD_X, PAD_B, PAD_A};
    for (int i = 0; i < 4; ++i) {
        const bool key = key_pressed(ART_KEYS[i], PRESS_ONCE) == 1;
        const bool pad = pad_pressed(PRESS_ONCE, ART_PADS[i]) == 1;
        if (key || pad) {
            // On page 2 the left key (i = 1) picks entry 5. The last argument names the input
            // source: the plain key code, 1000 plus the button for the pad, or 0 for the mouse
            // click in battle_scene_frame.
            const int e = ART_PAGE[s.page][i];
            player_art_input(pu, s.cursor, s.entries[e], key ? ART_KEYS[i] : 1000 + ART_PADS[i]);
        }
    }
    // Steps of the player's unit; after a successful step no further step key is read.
    const BattleUnitRecord* p = unit_of(pu);
    bool stepped = false;
    const int own = p == nullptr ? 0 : p->cell;
    // Cells run ten to a row, so 10 moves by a row and 1 by a column.
    if (key_pressed(KEYREC_HOME, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_UP)) try_step(own - 10, stepped);
    if (key_pressed(KEYREC_DELETE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LEFT))
        try_step(own - 1, stepped);
    if (key_pressed(KEYREC_PGDN, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_RIGHT))
        try_step(own + 1, stepped);
    if (key_pressed(KEYREC_END, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_DOWN)) try_step(own + 10, stepped);
    // Pages.
    static constexpr int PAGE_KEYS[4] = {KEYREC_Q, KEYREC_E, KEYREC_Z, KEYREC_C};
    static constexpr int PAGE_PADS[4] = {PAD_LB, PAD_RB, PAD_LTRIGGER, PAD_RTRIGGER};
    for (int i = 0; i < 4; ++i) {
        if (key_pressed(PAGE_KEYS[i], PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAGE_PADS[i])) {
            // Pressing the key of the page already open returns to page 0: E opens page 2 and,
            // pressed again, closes it.
            s.page = s.page == i + 1 ? 0 : i + 1;
            play_se(SE_CONFIRM, 0);
        }
    }
    if (key_pressed(KEYREC_F, PRESS_ONCE) && can_move_to_cell(s.cursor, pu) == 1)
        move_unit_to_cell(pu, s.cursor);
    BattleRecord& b = g_battles[g_current_battle];
    if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START)) {
        b.paused = b.paused == 1 ? 0 : 1;
        play_se(b.paused == 1 ? SE_CONFIRM : SE_CANCEL, 0);
    }
    if (key_pressed(KEYREC_LCONTROL, PRESS_ONCE) || key_pressed(KEYREC_RCONTROL, PRESS_ONCE) ||
        pad_pressed(PRESS_ONCE, PAD_BACK)) {
        play_se(SE_CONFIRM, 0);
        show_options();
    }
    const int on_cursor = valid_cell(s.cursor) ? g_battle_grid[s.cursor].occupant : 0;
    const BattleUnitRecord* target = unit_of(on_cursor);
    if (key_pressed(KEYREC_SPACE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_RTHUMB)) {
        const bool leads = unit_code_slot(pu) == 0;
        // Orders can be edited while nobody acts and the cursor is on a unit of the player's side:
        // from slot 0 any such unit, from another slot just the player's own.
        if (target != nullptr && p != nullptr && target->side_flag == p->side_flag &&
            find_acting_unit() == 0 && (leads || on_cursor == pu)) {
            play_se(SE_CONFIRM, 0);
            edit_unit_orders(on_cursor);
        } else {
            play_se(SE_REFUSED, 0);
        }
    }
    if (key_pressed(KEYREC_TAB, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LTHUMB))
        g_settings[SETTING_BATTLE_ANIM] = (g_settings[SETTING_BATTLE_ANIM] + 1) % 3;
    if (key_pressed(KEYREC_1, PRESS_ONCE)) order_all_units(0, pu);
    if (key_pressed(KEYREC_2, PRESS_ONCE)) order_all_units(1, pu);
    if (key_pressed(KEYREC_3, PRESS_ONCE)) order_all_units(2, pu);
    if (key_pressed(KEYREC_4, PRESS_ONCE)) order_whole_side_economy();
    if (key_pressed(KEYREC_5, PRESS_ONCE)) order_all_units(4, pu);
    if (key_pressed(KEYREC_6, PRESS_ONCE)) order_all_units(5, pu);
    if (key_pressed(KEYREC_0, PRESS_ONCE)) {
        if (target != nullptr && target->side_flag != player_side_flag())
            order_all_units(9, on_cursor);
        else
            play_se(SE_REFUSED, 0);
    }
}

void draw_panels(int unit_code, int cursor) {
    draw_party_status_boxes(1, 0);
    if (unit_code > 0) draw_battle_unit_panel(unit_code, 220);
    draw_siege_panel();
    // Gets hovered by address and so can replace what draw_battle_controls reported; hovered must
    // be set before this call and read after it.
    draw_player_status_panel(&g_scene_state.hovered);
    const int on_cursor = valid_cell(cursor) ? g_battle_grid[cursor].occupant : 0;
    if (on_cursor > 0 && on_cursor != unit_code) draw_battle_unit_panel(on_cursor, 420);
}

// Comes last in both loops, after a click may have moved the cursor, so the selection object
// receives the frame's final cell.
void finish_frame_steps() {
    clamp_battle_camera();
    watch_battle_stall();
    const int row = g_scene_state.cursor_object;
    if (row > 0 && row < BATTLE_OBJECT_ROWS) g_battle_objects[row].value = g_scene_state.cursor;
}

}  // namespace

int battle_scene_cursor() { return g_scene_state.cursor; }
int battle_scene_page() { return g_scene_state.page; }

void battle_scene_begin() {
    SceneState& s = g_scene_state;
    s = SceneState{};
    const int player = g_game_state.player;
    const int code = is_character_id(player) ? g_characters[player].battle_unit : 0;
    s.player_unit = code;
    build_art_panel(s.entries, player);
    const BattleUnitRecord* p = unit_of(code);
    const BattleRecord* b = find_current_battle();
    s.cursor = p != nullptr ? p->cell : 0;
    if (p != nullptr && b != nullptr) {
        const int other = p->side_flag == 0 ? b->side1 : b->side0;
        const int px = g_battle_grid[valid_cell(p->cell) ? p->cell : 0].x;
        const int py = g_battle_grid[valid_cell(p->cell) ? p->cell : 0].y;
        int best = -1;
        if (is_battle_side_row(other)) {
            // Opens the cursor on the nearest enemy by column plus row distance, unlike
            // find_nearest_enemy_cell, which ignores rows: 80 across beats 40 across and 80 down,
            // which makes 120. On a tie the earlier slot stays. With no enemy placed, the cursor
            // remains on the player's cell and start_cell at -1.
            for (const BattleUnitRecord& u : g_battle_sides[other].slots) {
                if (u.character == 0 || !valid_cell(u.cell)) continue;
                const int d = std::abs(g_battle_grid[u.cell].x - px) + std::abs(g_battle_grid[u.cell].y - py);
                if (best < 0 || d < best) {
                    best = d;
                    s.cursor = u.cell;
                    s.start_cell = u.cell;
                }
            }
        }
    }
    start_cursor_object(code, s.cursor);
}

int battle_scene_frame() {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return BATTLE_RESULT_NEITHER;
    SceneState& s = g_scene_state;
    const int decided = run_simulation_steps(*b);
    if (decided != 0) return decided;
    s.cursor = move_grid_cursor(s.cursor);
    draw_cursor_squares(s.player_unit, s.cursor, s.blink, s.start_cell);
    if (++s.blink > 25) s.blink = 0;
    const int player = g_game_state.player;
    s.hovered = draw_battle_controls(player, s.cursor, s.entries, s.page);
    draw_panels(s.player_unit, s.cursor);
    if (s.hovered >= 1 && s.hovered <= 28) {
        const int slot = s.entries[s.hovered - 1].slot;
        if (slot >= 0 && is_character_id(player) && player < ART_CHARACTER_ROWS)
            draw_art_data_panel(690, player, g_arts[player][slot], g_art_names[player][slot],
                                g_art_descriptions[player][slot], 565);
    }
    end_frame();
    update_pointer_idle();
    if (mouse_clicked(MOUSE_LEFT)) {
        // Passes the cursor as it was drawn, before click_grid_cell below may move it, so that
        // clicking an art keeps its aim.
        if (s.hovered >= 1 && s.hovered <= 28)
            player_art_input(s.player_unit, s.cursor, s.entries[s.hovered - 1], 0);
        if (s.hovered == HOVER_MESSAGE_LOG) show_message_log();
        s.cursor = click_grid_cell(s.cursor);
    }
    read_commands();
    handle_battle_debug_keys();
    finish_frame_steps();
    return 0;
}

int run_battle_scene() {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return 0;
    if (find_player_unit() == 0) {
        run_spectator_loop();
        // run_spectator_loop returns nothing, so the test runs again here to tell a decided battle
        // from a player entering or a quit.
        const int decided = test_battle_result();
        if (decided != 0) return decided;
    }
    battle_scene_begin();
    FrameLoop frame;
    while (g_quit_requested == 0) {
        if (!begin_frame(frame)) break;
        const int decided = battle_scene_frame();
        if (decided != 0) return decided;
    }
    return b->result;
}

void run_spectator_loop() {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    SceneState& s = g_scene_state;
    s = SceneState{};
    start_cursor_object(0, 0);
    FrameLoop frame;
    while (g_quit_requested == 0) {
        // Checked before the frame's steps, so the frame in which a player's unit is found is left
        // for battle_scene_frame to run.
        if (find_player_unit() != 0) {
            // Ends the permanent selection object; battle_scene_begin starts its own, and there
            // would otherwise be two.
            g_battle_objects[s.cursor_object].type = 0;
            return;
        }
        if (!begin_frame(frame)) return;
        if (run_simulation_steps(*b) != 0) return;
        s.cursor = move_grid_cursor(s.cursor);
        draw_cursor_squares(0, s.cursor, s.blink, -1);
        if (++s.blink > 25) s.blink = 0;
        s.hovered = 0;
        draw_panels(0, s.cursor);
        end_frame();
        update_pointer_idle();
        mouse_clicked(MOUSE_RIGHT);
        if (mouse_clicked(MOUSE_LEFT)) {
            if (s.hovered == HOVER_MESSAGE_LOG) show_message_log();
            s.cursor = click_grid_cell(s.cursor);
        }
        finish_frame_steps();
    }
}

void draw_cursor_squares(int unit, int cursor, int blink, int start) {
    // Nothing is marked while this unit acts; unit 0, passed by the spectator loop, skips the
    // test.
    if (unit != 0 && find_acting_unit() == unit) return;
    const bool cursor_ok = valid_cell(cursor);
    const BattleUnitRecord* u = unit_of(unit);
    // The offsets shift grid pixels to screen pixels: grid x 80 becomes 417.
    const int cx = cursor_ok ? g_battle_grid[cursor].x + 337 : 0;
    const int cy = cursor_ok ? g_battle_grid[cursor].y + 314 : 0;
    auto square = [&](int alpha, int lifetime, int growth, int pose, int flicker) {
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = OBJECT_TYPE_PARTICLE;
        o.x = cx;
        o.y = cy;
        o.picture = 3;
        o.anchor = 1;
        o.scale_x = o.scale_y = 40;
        o.blend = 5;
        o.alpha = alpha;
        o.lifetime = lifetime;
        o.layer = EFFECT_LAYER_UNDER;
        o.scale_x_step = o.scale_y_step = growth;
        o.pose = pose;
        o.pose_end = 2;
        o.flicker = flicker;
        o.colour = 255255255;
        o.parent = CURSOR_SQUARE_TAG;
    };
    if (u != nullptr && cursor_ok && u->actor > 0 && u->actor < BATTLE_OBJECT_ROWS &&
        g_battle_objects[u->actor].alpha >= 100 && g_battle_grid[cursor].occupant != 0) {
        // Needs an occupied cursor cell, yet the glow copies the actor of unit, not the one under
        // the cursor. Five clones start per cycle, at blink 0 to 4, and five growing squares at
        // blink 1 to 5.
        if (blink < 5) {
            const int glow = clone_battle_object(u->actor);
            BattleObjectRecord& o = g_battle_objects[glow];
            o.blend = 5;
            o.alpha = 20;
            o.lifetime = 8;
            o.frame = 0;
            o.layer = EFFECT_LAYER_OVER;
            o.colour = 255255255;
            o.link = u->actor;
            o.picture_start = 1;
        }
        if (blink >= 1 && blink <= 5) square(50, 8, 3, 0, 0);
    }
    // One longer-lived square per cycle, drawn on empty cells too.
    if (blink == 0 && cursor_ok) square(150, 24, 0, 1, 1);
    // Squares outlive the frame that made them, so after a cursor move those started on the old
    // cell are carried to the new one; the tag test leaves other particles where they are.
    if (cursor_ok && cursor != start) {
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
            BattleObjectRecord& o = g_battle_objects[row];
            if (o.type != OBJECT_TYPE_PARTICLE || o.parent != CURSOR_SQUARE_TAG) continue;
            o.x = cx;
            o.y = cy;
            o.anchor = 1;
        }
    }
}
