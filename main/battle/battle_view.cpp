/*
 * Draws the battle screen layer by layer, moves the camera over it and turns key, pad and mouse
 * input into grid cells. The functions that need the current battle's record look it up themselves
 * and do nothing without one. The camera is the record's view_zoom together with
 * g_battle_camera_offset: each scene frame first steps both towards the focus, then draws the view
 * at normal size, and finally stretches the chosen part over the whole view. Hooks installed
 * during static initialisation connect the pause frames, the picture release and the transitions
 * to the battle code.
 */
#include "battle/battle_view.h"

#include <cstring>

#include "battle/battle_loop.h"
#include "battle/battle_display.h"
#include "battle/battle_transitions.h"
#include "battle/field_hud.h"
#include "battle_objects/caption_banner.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/battle_objects.h"

// Top left corner of the magnified part, in pixels from the view's own corner; clamp_battle_camera
// forces it to 0, 0 at zoom 100.
int g_battle_camera_offset[2];
// A handle of -1 means no picture; the middle band is tested for this before it is drawn or
// deleted.
BattlePictures g_battle_pictures = {-1, -1, -1, -1};

namespace {

BattleRecord* current_battle() {
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return nullptr;
    return &g_battles[g_current_battle];
}

bool zoom_off() { return g_settings[SETTING_BATTLE_ZOOM_OFF] == 1; }

}  // namespace

void draw_battle_scene() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    // Logic runs before the camera step and the drawing, so both use the object positions of this
    // frame.
    run_object_layer(EFFECT_LAYER_LOGIC);
    follow_camera_focus(b->camera_zoom, b->camera_focus);
    draw_battle_backdrop();
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
    // Magnifies what is on the screen so far. Banners, gauges, the top layer and the frame come
    // later and therefore keep their normal size.
    apply_view_zoom();
    if (b->tint_alpha > 0 && b->tint_layer == 1) draw_tint_box();
    run_object_layer(EFFECT_LAYER_BANNERS);
    // Ends the clipping to the view that draw_battle_backdrop set up; the gauges lie above the
    // view and would be cut off.
    SetDrawArea(0, 0, 1024, 768);
    draw_side_gauges();
    run_object_layer(EFFECT_LAYER_TOP);
    draw_frame_14px(0, 220, BLEND_KIND_SUB, 262, 194, 500, 380);
    // The sign is held back while a unit is still acting, even if the pause is already set.
    if (b->paused == 1 && find_acting_unit() == 0) {
        draw_bar(-1, -1, -1, 472, 206, 80, 30);
        draw_text(492, 214, "PAUSE", 255, 255, 255, g_font_main);
    }
}

void draw_battle_backdrop() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    if (g_quit_requested == 0) {
        const int frame = g_hud_pictures[HUD_SCREEN_FRAME];
        DrawRectGraph(0, 0, 0, 0, 1024, 86, frame, FALSE, FALSE);
        DrawRectGraph(0, 650, 0, 650, 1024, 118, frame, FALSE, FALSE);
        if (g_battle_pictures.middle_band >= 0) DrawGraph(0, 86, g_battle_pictures.middle_band, FALSE);
    }
    // Stays in force after the return, so the object layers drawn next are clipped to the view as
    // well.
    SetDrawArea(BATTLE_VIEW_X, BATTLE_VIEW_Y, BATTLE_VIEW_X + BATTLE_VIEW_W, BATTLE_VIEW_Y + BATTLE_VIEW_H);
    // The tint's layer decides what it colours: 0 lies beneath the backdrop, 2 over the backdrop
    // but beneath the objects, and 1 is drawn by draw_battle_scene over the magnified objects.
    if (b->tint_alpha > 0 && b->tint_layer == 0) draw_tint_box();
    if (b->backdrop_alpha > 0) {
        draw_graph_rect(b->backdrop_alpha, b->backdrop_blend, BATTLE_VIEW_X, BATTLE_VIEW_Y, 0, 0,
                        BATTLE_VIEW_W, BATTLE_VIEW_H, g_battle_pictures.backdrop, 0);
        draw_graph_rect(b->backdrop_alpha, b->backdrop_blend, 317, 294, 0, 0, 400, 220,
                        g_battle_pictures.terrain_strip, 0);
        // The overlay follows the backdrop at 70 %, so it fades along with it: alpha 255 gives
        // 178, and 100 gives 70.
        const int a = b->backdrop_alpha * 70 / 100;
        if (g_quit_requested == 0 && a > 0)
            draw_graph_rect(a > 255 ? 255 : a, BLEND_KIND_ALPHA_TRANS, 317, 294, 0, 0, 400, 200,
                            g_battle_pictures.overlay, 0);
    }
    if (b->tint_alpha > 0 && b->tint_layer == 2) draw_tint_box();
}

void draw_tint_box() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    // The colour is packed in decimal, three digits per channel: 255100050 splits into red 255,
    // green 100 and blue 50.
    const int c = b->tint_colour;
    const int alpha = b->tint_alpha > 255 ? 255 : b->tint_alpha;
    draw_filled_box(alpha, 1, BATTLE_VIEW_X, BATTLE_VIEW_Y, BATTLE_VIEW_W, BATTLE_VIEW_H,
                    GetColor(c / 1000000 % 1000, c / 1000 % 1000, c % 1000));
}

// Copies a part of the view that is view_zoom percent of its width and height, then stretches it
// over the full view, so zoom 50 doubles the size. The offset must have been clamped for this
// zoom, or the copy would reach beyond the view. The copy is made and deleted within the call, as
// this runs every frame.
void apply_view_zoom() {
    BattleRecord* b = current_battle();
    if (b == nullptr || zoom_off() || b->view_zoom > 99) return;
    const int w = b->view_zoom * BATTLE_VIEW_W / 100;
    const int h = b->view_zoom * BATTLE_VIEW_H / 100;
    if (w < 1 || h < 1) return;
    const int x = BATTLE_VIEW_X + g_battle_camera_offset[0];
    const int y = BATTLE_VIEW_Y + g_battle_camera_offset[1];
    const int copy = MakeGraph(w, h);
    if (copy < 0) return;
    GetDrawScreenGraph(x, y, x + w, y + h, copy);
    DrawExtendGraph(BATTLE_VIEW_X, BATTLE_VIEW_Y, BATTLE_VIEW_X + BATTLE_VIEW_W,
                    BATTLE_VIEW_Y + BATTLE_VIEW_H, copy, FALSE);
    DeleteGraph(copy);
}

void draw_side_gauges() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    const int y0 = b->mode == BATTLE_MODE_UNSEEN ? 193 : 163;
    const int n = g_pulse_counter;
    // The brightness rises from 105 at counter 0 to 255 at 15 and falls back to 105 at 30.
    const int p = n <= 14 ? 105 + 10 * n : 405 - 10 * n;
    draw_bar(BLEND_KIND_SUB, 80, 255255255, 306, y0 - 8, 416, 34);
    // Momentum 1000 is 142 pixels wide and 500 is 71. Side 1 starts at a fixed left edge, while
    // side 0 starts further left by its own width, so it grows towards the middle.
    const int red_w = b->momentum[1] * 142 / 1000;
    const int blue_w = b->momentum[0] * 142 / 1000;
    draw_gauge(0, 373, y0 + 5, 3, red_w, 16, p, 255, 55, 55, 0, 0, 1, 1);
    draw_gauge(0, 651 - blue_w, y0 + 5, 3, blue_w, 16, p, 55, 55, 255, 0, 0, 1, 1);
    // The first pass draws the texts dark and one pixel down and right, as a shadow for the white
    // second pass.
    for (int pass = 0; pass < 2; ++pass) {
        const int d = pass == 0 ? 1 : 0;
        const int c = pass == 0 ? 35 : 255;
        draw_text(326 + d, y0 - 8 + d, "Reserve", c, c, c, g_font_main);
        draw_number(b->reserves[1], g_font_main, 346 + d, y0 + 7 + d, c, c, c);
        draw_text(652 + d, y0 - 8 + d, "Reserve", c, c, c, g_font_main);
        draw_number(b->reserves[0], g_font_main, 672 + d, y0 + 7 + d, c, c, c);
        draw_text(486 + d, y0 - 8 + d, "Momentum", c, c, c, g_font_main);
    }
}

// The zoom is limited first because the offset limits follow from it: at zoom 60 the part may move
// by 40 % of the view's size, at 100 not at all.
void clamp_battle_camera() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    if (b->view_zoom < 10) b->view_zoom = 10;
    if (b->view_zoom > 100) b->view_zoom = 100;
    const int max_x = BATTLE_VIEW_W - b->view_zoom * BATTLE_VIEW_W / 100;
    const int max_y = BATTLE_VIEW_H - b->view_zoom * BATTLE_VIEW_H / 100;
    int& ox = g_battle_camera_offset[0];
    int& oy = g_battle_camera_offset[1];
    if (ox < 0) ox = 0;
    if (oy < 0) oy = 0;
    if (ox > max_x) ox = max_x;
    if (oy > max_y) oy = max_y;
}

// Takes one camera step per call towards zoom z and focus f. Below 1 there is no focus and the
// camera returns to the full view; smaller numbers than BATTLE_OBJECT_ROWS name an object row, and
// 10000 + n names grid cell n. With zoom switched off the camera is left alone.
void follow_camera_focus(int z, int f) {
    BattleRecord* b = current_battle();
    if (b == nullptr || zoom_off()) return;
    if (f < 1) {
        b->camera_zoom = 100;
        step_battle_camera(100, 0, 0, 1);
        return;
    }
    int px = 0;
    int py = 0;
    if (f < BATTLE_OBJECT_ROWS) {
        // An object row of type 0 cannot be followed, so the focus is dropped and the camera
        // starts back to the full view.
        if (g_battle_objects[f].type == 0) {
            b->camera_zoom = 100;
            b->camera_focus = 0;
            step_battle_camera(100, 0, 0, 1);
            return;
        }
        px = g_battle_objects[f].x - 24;
        py = g_battle_objects[f].y - 24;
    } else if (f >= 10000 && f - 10000 < BATTLE_GRID_CELLS) {
        px = g_battle_grid[f - 10000].x + 277;
        py = g_battle_grid[f - 10000].y + 254;
    } else {
        // A focus naming neither a row nor a cell is ignored.
        return;
    }
    // The smaller the magnified part, the further its corner moves right and down to keep the
    // focus inside. Zoom 60 gives d = 8, which adds 95 and 77 pixels. Targets outside the view are
    // cut back by the clamp in step_battle_camera.
    const int d = (100 - z) / 5;
    step_battle_camera(z, d * 119 / 10 + px - 460, d * 97 / 10 + py - 340, 1);
}

// Mode 1 takes a single step and returns, so repeated calls slow down near the target: from 0 to
// 100 the offset goes 20, 36, 48. Other modes take up to five steps with wait_frames between them,
// and the fifth sets the exact target, which makes up for the divisions' remainders.
void step_battle_camera(int z, int tx, int ty, int mode) {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    const int start_x = g_battle_camera_offset[0];
    const int start_y = g_battle_camera_offset[1];
    for (int step = 1; step <= 5; ++step) {
        if (b->view_zoom == z && g_battle_camera_offset[0] == tx && g_battle_camera_offset[1] == ty) break;
        if (step == 5) {
            b->view_zoom = z;
            g_battle_camera_offset[0] = tx;
            g_battle_camera_offset[1] = ty;
        } else {
            int dz = (z - b->view_zoom) / 5;
            // A gap below five divides to zero, so the zoom still moves by one point.
            if (dz == 0 && z != b->view_zoom) dz = z > b->view_zoom ? 1 : -1;
            b->view_zoom += dz;
            g_battle_camera_offset[0] += (tx - start_x) / 5;
            g_battle_camera_offset[1] += (ty - start_y) / 5;
        }
        // Clamping follows the zoom change because a smaller zoom is what gives the offset room to
        // move.
        clamp_battle_camera();
        if (mode == 1 || step == 5) break;
        wait_frames(0, 0);
        if (g_quit_requested != 0) break;
    }
}

int move_grid_cursor(int cell) {
    const int mode =
        (key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) || key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME))
            ? PRESS_EVERY_FRAME
            : PRESS_REPEAT;
    int move = 0;
    // Later tests overwrite earlier ones, so one call moves one cell at most, and the right stick
    // wins over the left stick and the keys.
    if (key_pressed(KEYREC_W, mode)) move = -10;
    if (key_pressed(KEYREC_S, mode)) move = 10;
    if (key_pressed(KEYREC_D, mode)) move = 1;
    if (key_pressed(KEYREC_A, mode)) move = -1;
    if (pad_pressed(mode, PAD_LSTICK_UP)) move = -10;
    if (pad_pressed(mode, PAD_LSTICK_DOWN)) move = 10;
    if (pad_pressed(mode, PAD_LSTICK_RIGHT)) move = 1;
    if (pad_pressed(mode, PAD_LSTICK_LEFT)) move = -1;
    if (pad_pressed(mode, PAD_RSTICK_UP)) move = -10;
    if (pad_pressed(mode, PAD_RSTICK_DOWN)) move = 10;
    if (pad_pressed(mode, PAD_RSTICK_LEFT)) move = -1;
    if (pad_pressed(mode, PAD_RSTICK_RIGHT)) move = 1;
    if (move != 0) {
        const int to = cell + move;
        const bool in_grid = cell >= 0 && cell < BATTLE_GRID_CELLS && to >= 0 && to < BATTLE_GRID_CELLS;
        // A sideways move has to stay in its row and a vertical one in its column; without this, a
        // step right from the last cell of a row would land on the next row.
        const bool same_line = (move == 1 || move == -1)
                                   ? to / BATTLE_GRID_COLUMNS == cell / BATTLE_GRID_COLUMNS
                                   : to % BATTLE_GRID_COLUMNS == cell % BATTLE_GRID_COLUMNS;
        if (in_grid && same_line) {
            cell = to;
            play_se(0, 0);
        }
    }
    clamp_battle_camera();
    return cell;
}

// Turns the mouse position into a cell number: whole cells down times the columns, plus whole
// cells across. It does not test the button, so that is up to the caller. Outside the grid the
// given cell comes back, without a sound.
int click_grid_cell(int cell) {
    const int mx = g_mouse_x;
    const int my = g_mouse_y;
    if (mx >= BATTLE_GRID_SCREEN_X && mx < BATTLE_GRID_SCREEN_X + 400 && my >= BATTLE_GRID_SCREEN_Y &&
        my < BATTLE_GRID_SCREEN_Y + 200) {
        play_se(0, 0);
        return (my - BATTLE_GRID_SCREEN_Y) / BATTLE_GRID_CELL_PIXELS * BATTLE_GRID_COLUMNS +
               (mx - BATTLE_GRID_SCREEN_X) / BATTLE_GRID_CELL_PIXELS;
    }
    return cell;
}

namespace {

// The battle screen's pause: frames that only redraw the scene.
void redraw_battle_pause(int kind, int count) {
    // A count of zero or less still draws one frame.
    if (count < 1) count = 1;
    FrameLoop frame;
    for (int i = 0; i < count; ++i) {
        if (!begin_frame(frame)) return;
        draw_scene_background();
        if (kind == 1 || kind == 2) draw_party_status_boxes(1, 0);
        if (kind == 2) {
            int hover = 0;
            draw_player_status_panel(&hover);
        }
        end_frame();
        mouse_clicked(MOUSE_LEFT);
        mouse_clicked(MOUSE_LEFT);
        if (g_quit_requested != 0) return;
    }
}

// Resetting each handle to -1 lets this run again without deleting a picture twice.
void release_battle_pictures() {
    for (int* handle : {&g_battle_pictures.middle_band, &g_battle_pictures.backdrop,
                        &g_battle_pictures.terrain_strip, &g_battle_pictures.overlay}) {
        if (*handle >= 0) DeleteGraph(*handle);
        *handle = -1;
    }
}

// Installed before main runs, so every shown battle pauses, passes through its
// transitions and frees its pictures. Any program that can show a battle links this file:
// the battle scene draws through it.
const BattleDisplayHooks g_replaced_hooks =
    set_battle_display_hooks({&redraw_battle_pause, &release_battle_pictures});
// The call in the initialiser does the installing; the constant merely holds what it returned.
const BattleTransitionHooks g_replaced_transitions =
    set_battle_transition_hooks({&draw_flash_auto_battle, &draw_battle_fade, &draw_battle_shutter});

}  // namespace
