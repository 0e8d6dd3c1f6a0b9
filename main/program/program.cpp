#include "program/program.h"

#include <cstdio>

#include "battle/battle_loop.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "frontend/title.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/text_buffers.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "program/developer_starts.h"
#include "shell/test_harness.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"

void (*g_scene_handler_hook)(int scene) = nullptr;

namespace {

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
        default: break;
    }
}

// Back to the title after a game over: every sounding music channel is stopped, unless
// music is off or the program is quitting.
void stop_music_for_title() {
    if (g_settings[SETTING_BGM_OFF] == SETTING_BGM_OFF_YES || g_quit_requested) return;
    for (int c = 1; c <= BGM_CHANNEL_COUNT; ++c) {
        const int handle = g_bgm_handles[c - 1];
        if (CheckSoundMem(handle) == 1) {
            StopSoundMem(handle);
            g_bgm_channels[c].playing = 0;
        }
    }
}

}  // namespace

int WinMain() {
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
    SetTransColor(0, 0, 0);
    g_last_frame_tick = GetTickCount();
    start_real_time_clock();
    create_fonts();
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
    // Only the developer option of main turns the switches on again, after the clearing.
    if (requested_developer_start() != DEV_START_TITLE) {
        g_developer_switches[DEV_START_MODE] = requested_developer_start();
        g_developer_switches[DEV_HOT_KEYS] = 1;
    }
    reset_vocabulary_tables();
    load_master_data();
    g_settings[SETTING_BGM_VOLUME] = START_BGM_VOLUME;
    g_settings[SETTING_SE_VOLUME] = START_SE_VOLUME;
    switch (g_developer_switches[DEV_START_MODE]) {
        case DEV_START_TEST_GAME:
            g_place_banner_canvas = MakeScreen(400, 40, FALSE);
            load_map_pictures();
            start_test_game();
            break;
        case DEV_START_TEST_BATTLE: start_test_battle_mode(); break;
        default:
            // A normal run: the title comes first.
            g_scene = SCENE_TITLE;
            g_place_banner_canvas = MakeScreen(400, 40, FALSE);
            load_map_pictures();
            break;
    }
    run_scene_loop();
}

void run_scene_loop() {
    for (;;) {
        if (ProcessMessage() == -1) break;
        // Each test sees the scene the previous handler left, so a game over reaches the
        // title, and a title that starts a battle runs it, in the same turn.
        if (g_scene == SCENE_FIELD) run_scene_handler(SCENE_FIELD);
        if (g_scene == SCENE_GAME_OVER) {
            play_screen_fade(0);
            g_scene = SCENE_TITLE;
            stop_music_for_title();
            run_scene_handler(SCENE_TITLE);
        } else if (g_scene == SCENE_TITLE) {
            run_scene_handler(SCENE_TITLE);
        }
        if (g_scene == SCENE_BATTLE) run_scene_handler(SCENE_BATTLE);
        if (g_scene == SCENE_TEST_BATTLE) run_scene_handler(SCENE_TEST_BATTLE);
        if (g_quit_requested == 1) break;
        Sleep(30);
    }
}
