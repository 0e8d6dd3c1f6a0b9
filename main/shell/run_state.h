// The run state every subsystem reads: the scene and screen mode, the frame counters, the
// fonts and the shared pictures loaded once at start-up. The program's top
// (program/program.h) sets them up and runs the scene loop.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- scenes
constexpr int SCENE_FIELD = 1;
constexpr int SCENE_GAME_OVER = 10;
constexpr int SCENE_TITLE = 11;
constexpr int SCENE_BATTLE = 50;
constexpr int SCENE_TEST_BATTLE = 100;
extern int g_scene;

// ---------------------------------------------------------------- screen modes
constexpr int SCREEN_BLACK = 0;
constexpr int SCREEN_AREA_MAP = 1;
constexpr int SCREEN_WORLD_MAP = 2;
constexpr int SCREEN_BATTLE = 3;
constexpr int SCREEN_INTERIOR = 4;
constexpr int SCREEN_TITLE = 5;
constexpr int SCREEN_TITLE_SUB = 6;
extern int g_screen_mode;

// ---------------------------------------------------------------- run state
extern int g_quit_requested;        // 1: every open screen returns; never cleared
extern uint32_t g_last_frame_tick;  // tick count at the start of the last frame
constexpr int DATA_VERSION = 103;
extern int g_data_version;
constexpr int ANIM_COUNTER_MAX = 40;   // g_anim_counter runs 0..40
constexpr int PULSE_COUNTER_MAX = 30;  // g_pulse_counter runs 1..30
extern int g_anim_counter;
extern int g_pulse_counter;
constexpr int DEVELOPER_SWITCH_COUNT = 50;
extern int g_developer_switches[DEVELOPER_SWITCH_COUNT];  // all 0 in every normal run

// The window caption.
constexpr const char* GAME_TITLE = "Vellmora";
constexpr const char* GAME_VERSION_TEXT = " ver.1.4";

// ---------------------------------------------------------------- fonts
extern int g_font_main;    // 14, anti-aliased: the default for all text
extern int g_font_small;   // 10, thickness 1, plain: small print
extern int g_font_large;   // 20, thickness 2, anti-aliased
extern int g_font_title;   // 25, thickness 1, anti-aliased
extern int g_font_tiny;    // 8, plain
extern int g_font_medium;  // 12, anti-aliased

// ---------------------------------------------------------------- shared pictures
// Loaded once at start-up, never freed; -1 where a file could not be loaded.
constexpr int WINDOW_SKIN_COUNT = 11;
extern int g_window_skins[WINDOW_SKIN_COUNT];  // wind00, wind01, fwind00..02, wind02..07

constexpr int HUD_SCREEN_FRAME = 0;    // gdata\hai02.bmp: frame strips, title background
constexpr int HUD_QUANTITY_ENTRY = 1;  // gdata\bar00.bmp
constexpr int HUD_GAUGE_0 = 2;         // gdata\gege00.bmp .. gege02.bmp at 2..4
constexpr int HUD_GAUGE_1 = 3;
constexpr int HUD_GAUGE_2 = 4;
constexpr int HUD_BANNER = 5;  // gdata\gege03.bmp
constexpr int HUD_FLAGS = 6;   // gdata\hata00.bmp
constexpr int HUD_BOAT_0 = 7;  // gdata\hune00.bmp
constexpr int HUD_BOAT_1 = 8;  // gdata\hune01.bmp
constexpr int HUD_PICTURE_COUNT = 9;
extern int g_hud_pictures[HUD_PICTURE_COUNT];

constexpr int DIGIT_PICTURE_COUNT = 14;
extern int g_digit_pictures[DIGIT_PICTURE_COUNT];  // gdata\suzi00..suzi13
constexpr int ETC_PICTURE_COUNT = 4;
extern int g_etc_pictures[ETC_PICTURE_COUNT];  // gdata\etc00..etc03
constexpr int ITEM_ICON_COUNT = 450;
extern int g_item_icons[ITEM_ICON_COUNT];  // gdata\ig\buki00..buki449
constexpr int EFFECT_PICTURE_COUNT = 144;
extern int g_effect_pictures[EFFECT_PICTURE_COUNT];  // gdata\efeg\efe000..efe143

// The 400 x 40 canvas of the place-name banner.
extern int g_place_banner_canvas;

// Game paths of the numbered pictures (out holds at least 32 bytes).
void item_icon_path(int index, char* out, int out_size);       // gdata\ig\buki07.bmp
void effect_picture_path(int index, char* out, int out_size);  // gdata\efeg\efe007.bmp
void digit_picture_path(int index, char* out, int out_size);   // gdata\suzi07.bmp

// Creates the six fonts in their fixed order.
void create_fonts();
// Loads the shared pictures in their fixed order (-1 where a file is missing).
void load_shared_pictures();
