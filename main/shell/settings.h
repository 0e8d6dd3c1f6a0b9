// The settings block (favorite\prefs.dat, shared with screenset), the profile block
// (favorite\sys.dat), the real-time clock and the play-time counters.
//
// Every word of g_settings is read directly by the screens that use it; the
// SETTING_* constants below are the word indices, and the SETTING_*_... values
// the meanings a word can hold. No word is range-checked: a reader compares with
// the values it knows and treats anything else as none of them.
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

// Forced at every start-up, whatever the file holds.
constexpr int START_BGM_VOLUME = 80;
constexpr int START_SE_VOLUME = 100;

// Built-in values of the colour and opacity words when they hold -1.
constexpr int BUILT_IN_WINDOW_TINT = 155155155;
constexpr int BUILT_IN_WINDOW_ALPHA = 220;
constexpr int BUILT_IN_BAR_TINT = 255255255;
constexpr int BUILT_IN_BAR_ALPHA = 30;
constexpr int BUILT_IN_WINDOW2_TINT = 105105105;
constexpr int BUILT_IN_HIGHLIGHT_TINT = 5005255;
constexpr int BUILT_IN_HIGHLIGHT_ALPHA = 100;

extern int g_settings[SETTINGS_WORD_COUNT];

// Battle pace by SETTING_BATTLE_SPEED: periods (in battle frames) after which the
// battle's two cycle counters return to 0, and whether the battle shutter runs in full.
struct BattleSpeedCycle {
    int short_cycle;
    int long_cycle;
    int full_shutter;  // 1 full shutter, 0 one frame
};
constexpr int BATTLE_SPEED_COUNT = 4;
constexpr std::array<BattleSpeedCycle, BATTLE_SPEED_COUNT> g_battle_speed_cycles = {{
    {3, 125, 1},
    {2, 250, 0},
    {8, 500, 1},
    {1, 65, 1},
}};
// The cycle entry of a battle_speed value, or nullptr for a value outside 0..3
// (the battle then lets both counters run without a reset).
const BattleSpeedCycle* battle_speed_cycle(int battle_speed);

// Reads favorite\prefs.dat into g_settings (start-up). All words are set to 0 first and
// the file fills the words it holds (up to 52). The colour and opacity words 16, 17, 19,
// 20, 23, 25 and 26 that the file does not hold (missing or short file) take -1, the
// built-in colour, so that windows are not drawn black and transparent; a word the file
// holds is used as it stands, 0 included. Returns the number of words read (0 when the
// file is missing).
int read_settings_file();
// Writes the 52 words of g_settings to favorite\prefs.dat (the save calls it).
// Returns 1 when all 208 bytes were written and the file closed cleanly, else 0.
int write_settings_file();

// ---------------------------------------------------------------- profile words
constexpr int PROFILE_WORD_COUNT = 22;
constexpr int PROFILE_FILE_BYTES = PROFILE_WORD_COUNT * 4;  // 88

constexpr int PROFILE_ID = 0;          // 1..89999999; 0: no profile yet
constexpr int PROFILE_FIRST_DATE = 1;  // (year-2000, max 99) x 1000000 + month x 10000 + day x 100 + hour
constexpr int PROFILE_FIRST_TIME = 2;  // minute x 1000000 + second x 10000 + a x 100 + b
constexpr int PROFILE_LAST_DATE = 3;   // as first_date, for the last write
constexpr int PROFILE_LAST_TIME = 4;   // minute x 1000000 + second x 10000 + the same a x 100 + b
constexpr int PROFILE_PLAY_TIME = 5;   // hours x 1000000 + minutes x 1000 + seconds, hours <= 999

constexpr int PROFILE_ID_DRAW_MAX = 89999998;  // profile_id = GetRand(this) + 1

extern int g_profile[PROFILE_WORD_COUNT];

// ---------------------------------------------------------------- clocks
constexpr int LOCAL_YEAR = 0;
constexpr int LOCAL_MONTH = 1;
constexpr int LOCAL_DAY = 2;
constexpr int LOCAL_HOUR = 3;
constexpr int LOCAL_MINUTE = 4;
constexpr int LOCAL_SECOND = 5;
extern int g_local_time[6];  // the computer's local time at the last clock tick

constexpr int PLAY_HOURS = 0;
constexpr int PLAY_MINUTES = 1;
constexpr int PLAY_SECONDS = 2;
constexpr int PLAY_LAST_SECOND = 3;  // second of the local time last seen
constexpr int PLAY_TIME_MAX_HOURS = 999;
extern int g_play_time[4];

// Start-up: play-time counters to 0, the last second seen to the current second,
// g_local_time to zero (the first clock tick fills it).
void start_real_time_clock();

// The clock half of tick_clock_and_bgm: refreshes g_local_time and counts at most one
// second of play time (g_play_time and profile word 5) per tick.
void tick_clock();
// Once per frame of every modal loop: tick_clock, then the music tick (tick_bgm).
void tick_clock_and_bgm();

// The date stamp (year-2000 capped at 99, month, day, hour) of g_local_time.
int local_date_stamp();

// Reads favorite\sys.dat into g_profile (a short file fills the words it holds); a
// missing file shows "sys.datがありません". Without a profile id a new profile is made
// and written.
void read_sys_dat();
// Stamps the last write into g_profile and writes favorite\sys.dat.
// Returns 1 when the 88 bytes were written and the file closed cleanly, else 0
// (nothing is reported to the player either way).
int write_sys_dat();
