/*
 * Paints the scene that lies behind windows and menus, chosen by g_screen_mode. The three map
 * modes share one layering: frame strips, the map view, two border frames, then the speech
 * bubbles. Drawing also moves the shared animation counters on, so they advance once per draw and
 * not by time. The modal version draws the same scene and adds the status boxes and a minimap
 * where the mode has them.
 */
#include "shell/scene_background.h"

#include "battle/battle_loop.h"
#include "battle/field_hud.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "frontend/title.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/window_frames.h"
#include "talk/speech_bubbles.h"

namespace {

// The top and bottom strips of the screen-frame picture around the map views.
void draw_frame_strips() {
    if (g_quit_requested) return;
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    // The strips cover rows 0 .. 105 and 630 .. 767 and the framed map band rows 96 .. 639, so
    // each strip reaches 10 rows into the band.
    DrawRectGraph(0, 0, 0, 0, 1024, 106, g_hud_pictures[HUD_SCREEN_FRAME], FALSE, FALSE);
    DrawRectGraph(0, 630, 0, 630, 1024, 138, g_hud_pictures[HUD_SCREEN_FRAME], FALSE, FALSE);
}

// The two frames of 14-pixel pieces around the 1024 x 544 map band.
void draw_view_frames() {
    // The outer frame lies 10 pixels outside the band on each side: 1024 + 20 by 544 + 20,
    // starting at -10, 86.
    draw_frame_14px(0, 220, BLEND_KIND_SUB, -10, 86, 1044, 564);
    draw_frame_14px(1, 220, BLEND_KIND_SUB, 0, 96, 1024, 544);
}

void advance_anim_counter() {
    g_anim_counter += 1;
    if (g_anim_counter > ANIM_COUNTER_MAX) g_anim_counter = 0;
}

void draw_title_background() {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawExtendGraph(0, 0, 1024, 768, g_hud_pictures[HUD_SCREEN_FRAME], FALSE);
}

// A title picture with its subtracted shadow offset by (dx, dy).
void draw_title_picture(int picture, int x1, int y1, int x2, int y2, int dx, int dy) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 240);
    DrawExtendGraph(x1, y1, x2, y2, picture, TRUE);
    // The shadow goes on second, so it also darkens the part of the picture it overlaps.
    SetDrawBlendMode(DX_BLENDMODE_SUB, 120);
    DrawExtendGraph(x1 + dx, y1 + dy, x2 + dx, y2 + dy, picture, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

}  // namespace

void draw_scene_background() {
    switch (g_screen_mode) {
        case SCREEN_BLACK:
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
            DrawBox(0, 0, 1024, 768, GetColor(0, 0, 0), TRUE);
            break;
        case SCREEN_AREA_MAP:
            draw_frame_strips();
            draw_area_map_view();
            draw_view_frames();
            tick_speech_bubbles(0, 1);
            advance_anim_counter();
            break;
        case SCREEN_WORLD_MAP:
            draw_frame_strips();
            if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW)
                draw_world_view_narrow();
            else
                draw_world_view();
            draw_view_frames();
            tick_speech_bubbles(0, 0);
            advance_anim_counter();
            break;
        case SCREEN_BATTLE: draw_battle_scene(); break;
        case SCREEN_INTERIOR:
            draw_frame_strips();
            draw_interior_map_view();
            draw_view_frames();
            tick_speech_bubbles(0, 2);
            advance_anim_counter();
            break;
        case SCREEN_TITLE: draw_title_background(); break;
        case SCREEN_TITLE_SUB:
            draw_title_background();
            draw_title_picture(g_title_pictures[0], 232, 150, 791, 245, 5, 5);
            draw_title_picture(g_title_pictures[1], 287, 650, 736, 682, 2, 2);
            break;
        default: break;
    }
    // Advanced in every screen mode, unlike g_anim_counter, and it wraps to 1, not 0.
    g_pulse_counter += 1;
    if (g_pulse_counter > PULSE_COUNTER_MAX) g_pulse_counter = 1;
}

// draw_player_status_panel fills in the hover value through the pointer; in the black, battle and
// title modes the panel is skipped and 0 comes back.
int draw_modal_scene_background() {
    draw_scene_background();
    int hover = 0;
    if (g_screen_mode == SCREEN_AREA_MAP || g_screen_mode == SCREEN_WORLD_MAP ||
        g_screen_mode == SCREEN_INTERIOR) {
        draw_party_status_boxes(1, 0);
        draw_player_status_panel(&hover);
    }
    if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
    if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
    return hover;
}
