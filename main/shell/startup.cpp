/*
 * Boots the program, loads the shared pictures, sounds and data, and then runs scenes until the
 * player quits. WinMain prepares the window and library, run_game loads what the scenes share, and
 * run_scene_loop picks a handler from g_scene, which the handlers change to move on.
 * draw_scene_background works apart from that loop: it redraws what g_screen_mode names and moves
 * the animation counters along. The library must be initialised before fonts, pictures or sounds
 * are created.
 */
#include "shell/startup.h"

#include <cstdio>

#include "battle/battle_loop.h"
#include "field/field_loop.h"
#include "field/map_views.h"
#include "frontend/title.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/test_harness.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "talk/speech_bubbles.h"

int g_scene;
int g_screen_mode;
int g_quit_requested;
uint32_t g_last_frame_tick;
int g_data_version;
int g_anim_counter;
// Runs from 1 to PULSE_COUNTER_MAX and wraps back to 1, so it starts at 1 and not at 0.
int g_pulse_counter = 1;
int g_developer_switches[DEVELOPER_SWITCH_COUNT];

int g_font_main = -1;
int g_font_small = -1;
int g_font_large = -1;
int g_font_title = -1;
int g_font_tiny = -1;
int g_font_medium = -1;

int g_window_skins[WINDOW_SKIN_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_hud_pictures[HUD_PICTURE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_digit_pictures[DIGIT_PICTURE_COUNT];
int g_etc_pictures[ETC_PICTURE_COUNT];
int g_item_icons[ITEM_ICON_COUNT];
int g_effect_pictures[EFFECT_PICTURE_COUNT];
int g_place_banner_canvas = -1;

// When set, it takes every scene in place of the built-in handlers.
void (*g_scene_handler_hook)(int scene) = nullptr;

namespace {

// The position here is the skin index, which is not the number in the file name: wind02.bmp is
// skin 5 because the three fwind files come before it. Reordering the list changes every window
// that uses a skin by index.
constexpr const char* WINDOW_SKIN_FILES[WINDOW_SKIN_COUNT] = {
    "gdata\\wind00.bmp",  "gdata\\wind01.bmp", "gdata\\fwind00.bmp", "gdata\\fwind01.bmp",
    "gdata\\fwind02.bmp", "gdata\\wind02.bmp", "gdata\\wind03.bmp",  "gdata\\wind04.bmp",
    "gdata\\wind05.bmp",  "gdata\\wind06.bmp", "gdata\\wind07.bmp",
};

// holder points at the global that receives the font handle, so a new font needs only its global
// and a row in FONT_SPECS.
struct FontSpec {
    int* holder;
    int size;
    int thickness;
    int type;
};

// Created in this order at start-up.
const FontSpec FONT_SPECS[] = {
    {&g_font_main, 14, 0, DX_FONTTYPE_ANTIALIASING},  {&g_font_small, 10, 1, DX_FONTTYPE_NORMAL},
    {&g_font_large, 20, 2, DX_FONTTYPE_ANTIALIASING}, {&g_font_title, 25, 1, DX_FONTTYPE_ANTIALIASING},
    {&g_font_tiny, 8, 0, DX_FONTTYPE_NORMAL},         {&g_font_medium, 12, 0, DX_FONTTYPE_ANTIALIASING},
};

void create_fonts() {
    for (const FontSpec& f : FONT_SPECS) {
        *f.holder = CreateFontToHandle(nullptr, f.size, f.thickness, f.type, -1, -1, FALSE);
    }
}

// The top and bottom strips of the screen-frame picture around the map views.
void draw_frame_strips() {
    if (g_quit_requested) return;
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    // Source and target positions are the same, so the strips line up with the full-screen
    // picture. They cover rows 0..105 and 630..767, each reaching 10 rows into the map band
    // (96..639); the map view is drawn after them.
    DrawRectGraph(0, 0, 0, 0, 1024, 106, g_hud_pictures[HUD_SCREEN_FRAME], FALSE, FALSE);
    DrawRectGraph(0, 630, 0, 630, 1024, 138, g_hud_pictures[HUD_SCREEN_FRAME], FALSE, FALSE);
}

// The two frames of 14-pixel pieces around the 1024 x 544 map band.
void draw_view_frames() {
    // The outer frame is the map band grown by 10 pixels on each side (1024 + 20 = 1044, 544 + 20
    // = 564); the inner one lies exactly on the band.
    draw_frame_14px(0, 220, BLEND_KIND_SUB, -10, 86, 1044, 564);
    draw_frame_14px(1, 220, BLEND_KIND_SUB, 0, 96, 1024, 544);
}

void advance_anim_counter() {
    g_anim_counter += 1;
    // The maximum itself is still a valid value; the counter returns to 0 on the step after it.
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
    SetDrawBlendMode(DX_BLENDMODE_SUB, 120);
    DrawExtendGraph(x1 + dx, y1 + dy, x2 + dx, y2 + dy, picture, FALSE);
    // Blend mode is global to the library, so it is put back here; otherwise later drawing would
    // also be subtracted.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void run_scene_handler(int scene) {
    if (g_scene_handler_hook != nullptr) {
        g_scene_handler_hook(scene);
        return;
    }
    switch (scene) {
        case SCENE_FIELD: run_field_scene(); break;
        case SCENE_TITLE: run_title_scene(); break;
        case SCENE_BATTLE: run_battle_scene(); break;
        case SCENE_TEST_BATTLE: run_test_battle_scene(); break;
        // SCENE_GAME_OVER has no handler of its own: run_scene_loop turns it into the title first.
        default: break;
    }
}

// Back to the title after a game over: every sounding music channel is stopped, unless
// music is off or the program is quitting.
void stop_music_for_title() {
    if (g_settings[SETTING_BGM_OFF] == SETTING_BGM_OFF_YES || g_quit_requested) return;
    for (int c = 1; c <= BGM_CHANNEL_COUNT; ++c) {
        // Handles are indexed from 0 but channel records from 1, so channel 1 uses
        // g_bgm_handles[0] and g_bgm_channels[1].
        const int handle = g_bgm_handles[c - 1];
        if (CheckSoundMem(handle) == 1) {
            StopSoundMem(handle);
            g_bgm_channels[c].playing = 0;
        }
    }
}

}  // namespace

// The number is padded to two digits, so index 7 gives buki07.bmp. A buffer that is too small cuts
// the path short without any report.
void item_icon_path(int index, char* out, int out_size) {
    std::snprintf(out, static_cast<size_t>(out_size), "gdata\\ig\\buki%02d.bmp", index);
}

void effect_picture_path(int index, char* out, int out_size) {
    std::snprintf(out, static_cast<size_t>(out_size), "gdata\\efeg\\efe%03d.bmp", index);
}

void digit_picture_path(int index, char* out, int out_size) {
    std::snprintf(out, static_cast<size_t>(out_size), "gdata\\suzi%02d.bmp", index);
}

void load_shared_pictures() {
    char path[64];
    g_hud_pictures[HUD_SCREEN_FRAME] = LoadGraph("gdata\\hai02.bmp", FALSE);
    for (int i = 0; i < WINDOW_SKIN_COUNT; ++i) g_window_skins[i] = LoadGraph(WINDOW_SKIN_FILES[i], FALSE);
    g_hud_pictures[HUD_QUANTITY_ENTRY] = LoadGraph("gdata\\bar00.bmp", FALSE);
    g_hud_pictures[HUD_GAUGE_0] = LoadGraph("gdata\\gege00.bmp", FALSE);
    g_hud_pictures[HUD_GAUGE_1] = LoadGraph("gdata\\gege01.bmp", FALSE);
    g_hud_pictures[HUD_GAUGE_2] = LoadGraph("gdata\\gege02.bmp", FALSE);
    g_hud_pictures[HUD_BANNER] = LoadGraph("gdata\\gege03.bmp", FALSE);
    g_hud_pictures[HUD_FLAGS] = LoadGraph("gdata\\hata00.bmp", FALSE);
    g_hud_pictures[HUD_BOAT_0] = LoadGraph("gdata\\hune00.bmp", FALSE);
    g_hud_pictures[HUD_BOAT_1] = LoadGraph("gdata\\hune01.bmp", FALSE);
    for (int i = 0; i < DIGIT_PICTURE_COUNT; ++i) {
        digit_picture_path(i, path, sizeof path);
        g_digit_pictures[i] = LoadGraph(path, FALSE);
    }
    for (int i = 0; i < ETC_PICTURE_COUNT; ++i) {
        std::snprintf(path, sizeof path, "gdata\\etc%02d.bmp", i);
        g_etc_pictures[i] = LoadGraph(path, FALSE);
    }
    for (int i = 0; i < ITEM_ICON_COUNT; ++i) {
        item_icon_path(i, path, sizeof path);
        g_item_icons[i] = LoadGraph(path, FALSE);
    }
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i) {
        effect_picture_path(i, path, sizeof path);
        g_effect_pictures[i] = LoadGraph(path, FALSE);
    }
}

int WinMain() {
    // Read before the library starts, because the window mode word is needed for ChangeWindowMode
    // ahead of DxLib_Init.
    read_settings_file();
    g_data_version = DATA_VERSION;
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s%s", GAME_TITLE, GAME_VERSION_TEXT);
    SetMainWindowText(caption);
    SetWindowStartPosition(0, 0);
    if (g_settings[SETTING_WINDOW_MODE] == SETTING_WINDOW_MODE_WINDOWED) ChangeWindowMode(TRUE);
    SetKitLogOutput(FALSE);
    SetGraphMode(1024, 768, 32, 60);
    if (DxLib_Init() == -1) return -1;
    SetRunWhileInactive(TRUE);
    // Pure black becomes the see-through colour of pictures drawn with transparency on. It is set
    // before any picture is loaded because the colour is applied at load time.
    SetTransColor(0, 0, 0);
    g_last_frame_tick = GetTickCount();
    start_real_time_clock();
    create_fonts();
    // Fills g_local_time, which start_real_time_clock has just zeroed, before read_sys_dat stamps
    // a new profile from it. Without this tick the year part of the stamp would be 0 - 2000, a
    // negative date.
    tick_clock_and_bgm();
    read_sys_dat();
    set_default_key_bindings();
    run_game();
    DxLib_End();
    return 0;
}

void run_game() {
    load_shared_pictures();
    load_sound_effects();
    for (int& w : g_developer_switches) w = 0;
    reset_vocabulary_tables();
    load_master_data();
    // These overwrite what read_settings_file loaded, so they must stay after it; a later
    // write_settings_file stores the values then in g_settings, not the old volumes from the file.
    g_settings[SETTING_BGM_VOLUME] = START_BGM_VOLUME;
    g_settings[SETTING_SE_VOLUME] = START_SE_VOLUME;
    // Start mode (developer switch word 0) is 0 in every run: the title comes first.
    g_scene = SCENE_TITLE;
    g_place_banner_canvas = MakeScreen(400, 40, FALSE);
    load_map_pictures();
    // Returns only when the loop ends, after which WinMain shuts the library down.
    run_scene_loop();
}

void run_scene_loop() {
    for (;;) {
        // -1 means the window was closed or the library failed, so no further handler is run.
        if (ProcessMessage() == -1) break;
        // Each test sees the scene the previous handler left, so a game over reaches the
        // title, and a title that starts a battle runs it, in the same turn.
        if (g_scene == SCENE_FIELD) run_scene_handler(SCENE_FIELD);
        if (g_scene == SCENE_GAME_OVER) {
            // The fade runs while g_scene is still SCENE_GAME_OVER. The scene is set to the title
            // before its handler runs, so that a scene chosen there is not overwritten. The else
            // keeps the title from running twice in one turn.
            play_screen_fade(0);
            g_scene = SCENE_TITLE;
            stop_music_for_title();
            run_scene_handler(SCENE_TITLE);
        } else if (g_scene == SCENE_TITLE) {
            run_scene_handler(SCENE_TITLE);
        }
        // Tested after the field and title, so a battle they start runs at once; a battle that
        // returns to the field waits for the next turn.
        if (g_scene == SCENE_BATTLE) run_scene_handler(SCENE_BATTLE);
        if (g_scene == SCENE_TEST_BATTLE) run_scene_handler(SCENE_TEST_BATTLE);
        // Checked after the handlers, so a quit requested inside one ends the loop without another
        // pass.
        if (g_quit_requested == 1) break;
        Sleep(30);
    }
}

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
            // The counter moves once per redraw, not by elapsed time, so calling this function
            // twice in a frame doubles the animation speed.
            advance_anim_counter();
            break;
        case SCREEN_WORLD_MAP:
            draw_frame_strips();
            if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW) draw_world_view_narrow();
            else draw_world_view();
            draw_view_frames();
            tick_speech_bubbles(0, 0);
            advance_anim_counter();
            break;
        case SCREEN_BATTLE:
            // Unlike the map modes, this adds no strips or frames and does not advance
            // g_anim_counter here.
            draw_battle_scene();
            break;
        case SCREEN_INTERIOR:
            draw_frame_strips();
            draw_interior_map_view();
            draw_view_frames();
            tick_speech_bubbles(0, 2);
            advance_anim_counter();
            break;
        case SCREEN_TITLE:
            draw_title_background();
            break;
        case SCREEN_TITLE_SUB:
            draw_title_background();
            draw_title_picture(g_title_pictures[0], 232, 150, 791, 245, 5, 5);
            draw_title_picture(g_title_pictures[1], 287, 650, 736, 682, 2, 2);
            break;
        default:
            break;
    }
    // Advances in every mode, even one that draws nothing.
    g_pulse_counter += 1;
    if (g_pulse_counter > PULSE_COUNTER_MAX) g_pulse_counter = 1;
}
