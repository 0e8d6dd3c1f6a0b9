/*
 * Defines the shared run state and fills the font and picture handles that drawing code uses.
 * create_fonts walks a table pairing each handle variable with its font settings, while
 * load_shared_pictures stores what LoadGraph returns in arrays indexed by picture number. The path
 * helpers turn such a number into a file name and are used by the loader itself. Both loading
 * routines overwrite the handles without deleting old ones, so they are meant to run once.
 */
#include "shell/run_state.h"

#include <cstdio>

#include "kit.h"

// Starts at 0, which is none of the SCENE_ values, so a scene has to be set before it is compared
// with them.
int g_scene;
int g_screen_mode;
int g_quit_requested;
uint32_t g_last_frame_tick;
int g_data_version;
int g_anim_counter;
// Starts at 1 because its range is 1..30, unlike g_anim_counter, which may be 0.
int g_pulse_counter = 1;
int g_developer_switches[DEVELOPER_SWITCH_COUNT];

int g_font_main = -1;
int g_font_small = -1;
int g_font_large = -1;
int g_font_title = -1;
int g_font_tiny = -1;
int g_font_medium = -1;

// Needs one -1 per skin: an element left out of the list would start as 0 instead.
int g_window_skins[WINDOW_SKIN_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_hud_pictures[HUD_PICTURE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_digit_pictures[DIGIT_PICTURE_COUNT];
int g_etc_pictures[ETC_PICTURE_COUNT];
int g_item_icons[ITEM_ICON_COUNT];
int g_effect_pictures[EFFECT_PICTURE_COUNT];
int g_place_banner_canvas = -1;

namespace {

// The position here is the skin index, and it does not follow the file numbers: index 2 is
// fwind00, and wind02 sits at index 5.
constexpr const char* WINDOW_SKIN_FILES[WINDOW_SKIN_COUNT] = {
    "gdata\\wind00.bmp",  "gdata\\wind01.bmp", "gdata\\fwind00.bmp", "gdata\\fwind01.bmp",
    "gdata\\fwind02.bmp", "gdata\\wind02.bmp", "gdata\\wind03.bmp",  "gdata\\wind04.bmp",
    "gdata\\wind05.bmp",  "gdata\\wind06.bmp", "gdata\\wind07.bmp",
};

struct FontSpec {
    // Address of the global that receives the created handle.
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

}  // namespace

void create_fonts() {
    for (const FontSpec& f : FONT_SPECS) {
        *f.holder = CreateFontToHandle(nullptr, f.size, f.thickness, f.type, -1, -1, FALSE);
    }
}

void item_icon_path(int index, char* out, int out_size) {
    // %02d sets a minimum width, so 7 gives buki07 and 449 gives buki449. out_size must be
    // positive, since the cast would turn a negative size into a huge one.
    std::snprintf(out, static_cast<size_t>(out_size), "gdata\\ig\\buki%02d.bmp", index);
}

void effect_picture_path(int index, char* out, int out_size) {
    std::snprintf(out, static_cast<size_t>(out_size), "gdata\\efeg\\efe%03d.bmp", index);
}

void digit_picture_path(int index, char* out, int out_size) {
    std::snprintf(out, static_cast<size_t>(out_size), "gdata\\suzi%02d.bmp", index);
}

// A failed LoadGraph returns -1, which is stored like any handle, and loading carries on with the
// next picture.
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
