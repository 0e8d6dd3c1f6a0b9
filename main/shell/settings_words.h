// The layout of the settings block that the game and screenset share through
// favorite\prefs.dat: its word indices, the values of the words, and the words that the
// file does not hold. Plain constants only, so that screenset includes it without any of
// the game.
#pragma once

#include <array>

// ---------------------------------------------------------------- settings words
constexpr int SETTINGS_WORD_COUNT = 52;
constexpr int SETTINGS_FILE_BYTES = SETTINGS_WORD_COUNT * 4;  // 208

constexpr int SETTING_WINDOW_MODE = 0;        // 1 windowed, anything else full screen
constexpr int SETTING_BGM_OFF = 2;            // 1: no music
constexpr int SETTING_SE_OFF = 3;             // 1: no sound effects
constexpr int SETTING_BATTLE_ANIM = 4;        // 0 shown, 1 not shown, 2 not for common characters
constexpr int SETTING_SKIP_TRANSITIONS = 5;   // 1: arrival scroll, fades, battle opening skipped
constexpr int SETTING_BGM_VOLUME = 6;         // 0..255, forced to 80 at start-up
constexpr int SETTING_SE_VOLUME = 7;          // 0..255, forced to 100 at start-up
constexpr int SETTING_BATTLE_ZOOM_OFF = 8;    // 1: battle animations do not zoom
constexpr int SETTING_BATTLE_SPEED = 9;       // 0..3, see g_battle_speed_cycles
constexpr int SETTING_NO_POINTER_MOVE = 11;   // 1: menus never move the mouse pointer
constexpr int SETTING_AUTO_PAUSE_OFF = 12;    // 1: battles do not pause by themselves
constexpr int SETTING_BATTLE_LINES_OFF = 13;  // 1: battle lines not shown
constexpr int SETTING_AUTO_MOVE_FAST = 14;    // 1: time runs fast during automatic travel
constexpr int SETTING_WINDOW_TINT = 16;       // RRRGGGBBB, -1: 155,155,155
constexpr int SETTING_WINDOW_ALPHA = 17;      // 0..255 (above 255 counts as 255), -1: 220
constexpr int SETTING_PAD_HELP = 18;          // 0 keyboard key names, 1 pad button names
constexpr int SETTING_BAR_TINT = 19;          // RRRGGGBBB, -1: 255,255,255
constexpr int SETTING_BAR_ALPHA = 20;         // -1: 30
constexpr int SETTING_WORLD_VIEW_STYLE = 21;  // 0 full world view, 1 narrow
constexpr int SETTING_AUTO_BATTLE_OFF = 22;   // 0 weak enemies resolved automatically, 1+ never
constexpr int SETTING_WINDOW2_TINT = 23;      // RRRGGGBBB, -1: 105,105,105
constexpr int SETTING_HIGHLIGHT_TINT = 25;    // RRRGGGBBB, -1: 5,5,255
constexpr int SETTING_HIGHLIGHT_ALPHA = 26;   // -1: 100
constexpr int SETTING_AUTO_MEAL = 27;         // 0 off, 1 most expensive first, 2 cheapest first
constexpr int SETTING_TIMING_INPUTS = 28;     // 1: chain and counter timing inputs in battle

// Values of the words.
constexpr int SETTING_WINDOW_MODE_WINDOWED = 1;
constexpr int SETTING_BGM_OFF_YES = 1;
constexpr int SETTING_SE_OFF_YES = 1;
constexpr int SETTING_BATTLE_ANIM_SHOWN = 0;
constexpr int SETTING_BATTLE_ANIM_HIDDEN = 1;
constexpr int SETTING_BATTLE_ANIM_NAMED_ONLY = 2;
constexpr int SETTING_WORLD_VIEW_FULL = 0;
constexpr int SETTING_WORLD_VIEW_NARROW = 1;
constexpr int SETTING_PAD_HELP_KEYS = 0;
constexpr int SETTING_PAD_HELP_PAD = 1;
constexpr int SETTING_AUTO_MEAL_OFF = 0;
constexpr int SETTING_AUTO_MEAL_EXPENSIVE_FIRST = 1;
constexpr int SETTING_AUTO_MEAL_CHEAPEST_FIRST = 2;
constexpr int SETTING_BUILT_IN_COLOUR = -1;  // colour and opacity words: the built-in value

// The colour and opacity words: -1 in one of them selects its built-in colour or opacity.
constexpr std::array<int, 7> SETTINGS_COLOUR_WORDS = {
    SETTING_WINDOW_TINT,  SETTING_WINDOW_ALPHA,   SETTING_BAR_TINT,       SETTING_BAR_ALPHA,
    SETTING_WINDOW2_TINT, SETTING_HIGHLIGHT_TINT, SETTING_HIGHLIGHT_ALPHA};

// Words from `held` on were not in the file (missing or short): the colour and opacity words
// among them take -1, the built-in colour, so that windows are not drawn black and fully
// transparent; every other word keeps the 0 it was cleared to.
inline void fill_settings_words_not_held(int* words, int held) {
    for (int w : SETTINGS_COLOUR_WORDS)
        if (w >= held) words[w] = SETTING_BUILT_IN_COLOUR;
}
