// The settings block (favorite\prefs.dat, shared with screenset), the profile block
// (favorite\sys.dat), the real-time clock and the play-time counters.
//
// Every word of g_settings is read directly by the screens that use it; the
// SETTING_* constants of shell/settings_words.h are the word indices, and the
// SETTING_*_... values the meanings a word can hold. No word is range-checked: a
// reader compares with the values it knows and treats anything else as none of them.
#pragma once

#include <array>

#include "shell/settings_words.h"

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
// Writes the 52 words of g_settings to favorite\prefs.dat (the save calls it), beside the
// old file and then renamed over it, making the favorite folder when missing. Returns 1
// when the new file is in place, else 0 with the old file left whole.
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
// and written; when that write fails, PROFILE_NOT_WRITTEN_NOTICE says so (once per start).
void read_sys_dat();
constexpr const char* PROFILE_NOT_WRITTEN_NOTICE = "sys.datを書き込めませんでした";
// Stamps the last write into g_profile and writes favorite\sys.dat (beside the old file,
// then renamed over it; the favorite folder is made when missing). Returns 1 when the new
// file is in place, else 0 and the old file is left whole; the caller reports a failure.
int write_sys_dat();
