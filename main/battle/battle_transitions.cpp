/*
 * Draws the frames around a shown battle, with each drawing function running its own loop until
 * its frames are done, begin_frame fails or a quit is requested. The fade into battle has to come
 * before the shutter: it stores the darkened field screen in g_battle_pictures.middle_band, and
 * the shutter lays that picture behind the view. The shutter also runs the objects' logic layer
 * once per frame and draws the view through a slit computed from the frame number.
 */
#include "battle/battle_transitions.h"

#include "battle/battle_view.h"
#include "battle/field_hud.h"
#include "battle_objects/object_runtime.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace {

constexpr int BAND_TOP = 96;  // the darkened and flashed band (0, 96)..(1024, 640)
constexpr int BAND_HEIGHT = 544;
constexpr int CAPTURE_TOP = 86;  // the captured middle band (0, 86)..(1024, 650)
constexpr int CAPTURE_HEIGHT = 564;
constexpr int SCREEN_W = 1024;
constexpr int FADE_FRAMES = 18;
constexpr int FADE_STEP = 5;
constexpr int FADE_DARKEST = 85;
constexpr int FLASH_FRAMES = 6;
constexpr int FLASH_RED_FRAMES = 3;
constexpr int SHUTTER_FRAMES = 11;
constexpr int SHUTTER_STEP = 40;
constexpr int SHUTTER_FULL = 380;
constexpr int SLIT_LEFT = 262;
constexpr int SLIT_RIGHT = 762;
constexpr int SLIT_TOP = 194;
constexpr int OVERLAY_ALPHA = 178;

bool skip_transitions() { return g_settings[SETTING_SKIP_TRANSITIONS] == 1; }

void discard_clicks() {
    mouse_clicked(MOUSE_LEFT);
    mouse_clicked(MOUSE_LEFT);
}

void draw_panels() {
    draw_party_status_boxes(1, 0);
    int hover = 0;
    draw_player_status_panel(&hover);
}

void draw_dark_band(int alpha) {
    if (alpha > 0) draw_filled_box(alpha, 1, 0, BAND_TOP, SCREEN_W, BAND_HEIGHT, GetColor(0, 0, 0));
}

// The battle view inside the slit: backdrop, terrain strip, overlay, the object layers and
// the view frame.
void draw_view_in_slit(int y, int h) {
    // Pictures keep their fixed positions and only the clip rectangle changes, so the slit
    // uncovers the view instead of squeezing it. The caller has to restore the full draw area.
    SetDrawArea(SLIT_LEFT, y, SLIT_RIGHT, y + h);
    draw_graph_rect(255, BLEND_KIND_ALPHA, BATTLE_VIEW_X, BATTLE_VIEW_Y, 0, 0, BATTLE_VIEW_W, BATTLE_VIEW_H,
                    g_battle_pictures.backdrop, 0);
    draw_graph_rect(255, BLEND_KIND_ALPHA, 317, 294, 0, 0, 400, 220, g_battle_pictures.terrain_strip, 0);
    // The fixed 178 matches the share draw_battle_backdrop takes of a full alpha: 255 * 70 / 100 =
    // 178.
    draw_graph_rect(OVERLAY_ALPHA, BLEND_KIND_ALPHA_TRANS, 317, 294, 0, 0, 400, 200,
                    g_battle_pictures.overlay, 0);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
    apply_view_zoom();
    run_object_layer(EFFECT_LAYER_BANNERS);
    run_object_layer(EFFECT_LAYER_TOP);
    draw_frame_14px(0, 220, BLEND_KIND_SUB, 262, 194, 500, 380);
}

}  // namespace

void draw_flash_auto_battle() {
    FrameLoop frame;
    for (int k = 0; k < FLASH_FRAMES; ++k) {
        if (!begin_frame(frame)) return;
        draw_scene_background();
        if (k < FLASH_RED_FRAMES)
            draw_filled_box(100, 1, 0, BAND_TOP, SCREEN_W, BAND_HEIGHT, GetColor(255, 100, 100));
        end_frame();
        discard_clicks();
        if (g_quit_requested != 0) return;
    }
}

void draw_battle_fade(int direction) {
    // Only the way out may be skipped; the way in has to reach the capture below, which the battle
    // screen draws from.
    if (direction == 1 && skip_transitions()) return;
    const bool quick = g_settings[SETTING_BATTLE_SPEED] == 1;
    const int frames = quick ? 1 : FADE_FRAMES;
    FrameLoop frame;
    for (int k = 0; k < frames; ++k) {
        if (!begin_frame(frame)) break;
        // Frames 0 to 17 go from 0 to 17 * 5 = 85, or from 85 down to 0; the single quick frame
        // takes the end value at once.
        int alpha = direction == 0 ? k * FADE_STEP : FADE_DARKEST - k * FADE_STEP;
        if (quick) alpha = direction == 0 ? FADE_DARKEST : 0;
        draw_scene_background();
        draw_dark_band(alpha);
        draw_panels();
        end_frame();
        discard_clicks();
        if (g_quit_requested != 0) break;
    }
    if (direction != 0) return;
    if (g_battle_pictures.middle_band >= 0) DeleteGraph(g_battle_pictures.middle_band);
    g_battle_pictures.middle_band = MakeGraph(SCREEN_W, CAPTURE_HEIGHT);
    // Draws the scene again without the loop's panels, so that they stay out of the captured
    // picture. A loop that broke off early still gets its capture at full darkness.
    draw_scene_background();
    draw_dark_band(FADE_DARKEST);
    if (g_battle_pictures.middle_band >= 0)
        GetDrawScreenGraph(0, CAPTURE_TOP, SCREEN_W, CAPTURE_TOP + CAPTURE_HEIGHT,
                           g_battle_pictures.middle_band);
}

// Opening gives 0, 40 and so on to 360, then 380, because the 400 of frame 10 is capped. Closing
// starts at the capped 380, goes on with 360 and ends at 0. Half the remainder lies above the
// slit, which keeps it centred: height 40 gives y = 340 / 2 + 194 = 364.
void battle_shutter_slit(int direction, int k, int* y, int* h) {
    int height = direction == 0 ? SHUTTER_STEP * k : 400 - SHUTTER_STEP * k;
    if (height < 0) height = 0;
    if (height > SHUTTER_FULL) height = SHUTTER_FULL;
    *h = height;
    *y = (SHUTTER_FULL - height) / 2 + SLIT_TOP;
}

void draw_battle_shutter(int direction) {
    if (skip_transitions()) return;
    FrameLoop frame;
    const int screen_frame = g_hud_pictures[HUD_SCREEN_FRAME];
    for (int k = 0; k < SHUTTER_FRAMES; ++k) {
        if (!begin_frame(frame)) return;
        run_object_layer(EFFECT_LAYER_LOGIC);
        DrawRectGraph(0, 0, 0, 0, SCREEN_W, 106, screen_frame, FALSE, FALSE);
        DrawRectGraph(0, 630, 0, 630, SCREEN_W, 138, screen_frame, FALSE, FALSE);
        // Drawn after the two frame strips because it overlaps their inner 20 rows, 86 to 106 and
        // 630 to 650.
        if (g_battle_pictures.middle_band >= 0)
            DrawGraph(0, CAPTURE_TOP, g_battle_pictures.middle_band, FALSE);
        int y = 0, h = 0;
        battle_shutter_slit(direction, k, &y, &h);
        if (h > 0) draw_view_in_slit(y, h);
        SetDrawArea(0, 0, 1024, 768);
        draw_panels();
        end_frame();
        discard_clicks();
        if (g_quit_requested != 0) return;
    }
}
