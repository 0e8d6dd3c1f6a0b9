// The settings file, the profile file and the play-time clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit_headless.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "shell_test_dir.h"

using shell_test::ScopedGameFolder;

namespace {

// Runs the settings file, the profile file and the play-time clock against real files in a scoped
// folder, with the headless kit supplying time, random draws and keys. The tests that use files or
// the clock create the folder first and then call reset_shell_state, because the settings, profile
// and clock words are globals shared by the whole process. Where time matters, the order is
// set_local_time, start_real_time_clock, tick_clock, and only then the read, write or stamp that
// uses it. Results are checked both in the globals and in the bytes on disk.
constexpr int COLOUR_WORDS[] = {16, 17, 19, 20, 23, 25, 26};

// Tells which words fall back to -1 when the file does not hold them; the remaining words fall
// back to 0.
bool is_colour_word(int w) {
    for (int c : COLOUR_WORDS)
        if (c == w) return true;
    return false;
}

// Puts the globals in a known state, since values left by one test would otherwise reach the next.
// Settings become zero here, not their built-in values, so a test that looks for -1 knows the read
// put it there.
void reset_shell_state() {
    headless::reset();
    for (int& w : g_settings) w = 0;
    for (int& w : g_profile) w = 0;
    for (int& w : g_play_time) w = 0;
    for (int& w : g_local_time) w = 0;
    g_quit_requested = 0;
    g_screen_mode = SCREEN_BLACK;
    set_default_key_bindings();
}

}  // namespace

TEST(SettingsFile, MissingFileGivesBuiltInColoursAndZeroes) {
    ScopedGameFolder folder;
    reset_shell_state();
    // 77 is neither fallback value, so a word the read failed to overwrite would show up.
    for (int& w : g_settings) w = 77;
    EXPECT_EQ(read_settings_file(), 0);
    for (int w = 0; w < SETTINGS_WORD_COUNT; ++w) {
        EXPECT_EQ(g_settings[w], is_colour_word(w) ? -1 : 0) << "word " << w;
    }
}

TEST(SettingsFile, ShortFileFillsOnlyTheWordsItHolds) {
    ScopedGameFolder folder;
    reset_shell_state();
    std::vector<int> words(18, 0);  // words 0..17; 16 and 17 hold 0 and stay 0
    words[0] = 1;
    words[3] = 1;
    // 18 words make 72 bytes. The two bytes added below bring the file to 74, and 74 / 4 leaves a
    // remainder that must be dropped, not read as a short word.
    auto bytes = shell_test::words_to_bytes(words);
    bytes.push_back(0x05);  // a partial word 18 is not a word the file holds
    bytes.push_back(0x00);
    shell_test::write_bytes("favorite/prefs.dat", bytes);
    EXPECT_EQ(read_settings_file(), 18);
    EXPECT_EQ(g_settings[SETTING_WINDOW_MODE], 1);
    EXPECT_EQ(g_settings[SETTING_SE_OFF], 1);
    EXPECT_EQ(g_settings[SETTING_WINDOW_TINT], 0);  // held by the file: used as it stands
    EXPECT_EQ(g_settings[SETTING_WINDOW_ALPHA], 0);
    EXPECT_EQ(g_settings[SETTING_PAD_HELP], 0);
    EXPECT_EQ(g_settings[SETTING_BAR_TINT], -1);  // not held: built-in colour
    EXPECT_EQ(g_settings[SETTING_BAR_ALPHA], -1);
    EXPECT_EQ(g_settings[SETTING_WINDOW2_TINT], -1);
    EXPECT_EQ(g_settings[SETTING_HIGHLIGHT_TINT], -1);
    EXPECT_EQ(g_settings[SETTING_HIGHLIGHT_ALPHA], -1);
    EXPECT_EQ(g_settings[SETTING_WORLD_VIEW_STYLE], 0);
}

TEST(SettingsFile, WriteThenReadRoundTripsAllWordsLittleEndian) {
    ScopedGameFolder folder;
    reset_shell_state();
    std::filesystem::create_directories("favorite");
    // Each word gets a different value, so swapped or shifted words are noticed. The largest, 51 *
    // 1000003 - 7 = 51000146, still fits an int.
    for (int w = 0; w < SETTINGS_WORD_COUNT; ++w) g_settings[w] = w * 1000003 - 7;
    // A zero tint and an alpha of 300 must come back exactly as stored, neither replaced by a
    // built-in value nor limited on the way.
    g_settings[SETTING_WINDOW_TINT] = 0;
    g_settings[SETTING_WINDOW_ALPHA] = 300;
    ASSERT_EQ(write_settings_file(), 1);
    const auto bytes = shell_test::read_bytes("favorite/prefs.dat");
    // 52 words of four bytes each.
    ASSERT_EQ(bytes.size(), 208u);
    EXPECT_EQ(shell_test::word_at(bytes, 5), 5 * 1000003 - 7);
    EXPECT_EQ(bytes[0], 0xF9);  // -7 little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    // The read overwrites g_settings, so the comparison needs its own copy of what was written.
    int saved[SETTINGS_WORD_COUNT];
    for (int w = 0; w < SETTINGS_WORD_COUNT; ++w) saved[w] = g_settings[w];
    EXPECT_EQ(read_settings_file(), SETTINGS_WORD_COUNT);
    for (int w = 0; w < SETTINGS_WORD_COUNT; ++w) EXPECT_EQ(g_settings[w], saved[w]) << w;
}

TEST(SettingsFile, WritesMakeTheMissingFavoriteFolder) {
    ScopedGameFolder folder;
    reset_shell_state();
    // Nothing has created the folder at this point, so the first write has to make it and the
    // second has to cope with it being there.
    EXPECT_EQ(write_settings_file(), 1);
    EXPECT_EQ(write_sys_dat(), 1);
    EXPECT_EQ(std::filesystem::file_size("favorite/prefs.dat"), 208u);
    EXPECT_EQ(std::filesystem::file_size("favorite/sys.dat"), 88u);
}

TEST(SettingsBattleSpeed, CycleTable) {
    // The pointer is asserted before it is used because the lookup returns null outside speeds
    // 0..3, as the last two checks show.
    ASSERT_NE(battle_speed_cycle(3), nullptr);
    EXPECT_EQ(battle_speed_cycle(3)->short_cycle, 1);
    EXPECT_EQ(battle_speed_cycle(2)->short_cycle, 8);
    EXPECT_EQ(battle_speed_cycle(2)->long_cycle, 500);
    EXPECT_EQ(battle_speed_cycle(1)->full_shutter, 0);
    EXPECT_EQ(battle_speed_cycle(0)->long_cycle, 125);
    EXPECT_EQ(battle_speed_cycle(4), nullptr);
    EXPECT_EQ(battle_speed_cycle(-1), nullptr);
}

TEST(SettingsProfile, FirstStartStampsAndWritesTheProfile) {
    ScopedGameFolder folder;
    reset_shell_state();
    headless::set_local_time(2026, 3, 5, 14, 7, 9);
    std::filesystem::create_directories("favorite");
    // A profile file with profile id 0: a new profile, without a notice.
    shell_test::write_bytes("favorite/sys.dat", shell_test::words_to_bytes(std::vector<int>(22, 0)));
    // The tick after the start brings the set time into g_local_time before the profile is
    // stamped.
    start_real_time_clock();
    tick_clock();
    // The queue order matters: the draws are consumed as id, then b, then a. One is added to the
    // first, which keeps a draw of 0 from becoming id 0, the mark of a profile not yet made.
    headless::queue_rand(4711);  // profile id - 1
    headless::queue_rand(12);    // b, drawn first
    headless::queue_rand(34);    // a
    read_sys_dat();
    EXPECT_EQ(headless::flip_count(), 0);  // no notice
    EXPECT_EQ(g_profile[PROFILE_ID], 4712);
    // The stamp is year, month, day and hour in base 100: 26|03|05|14.
    EXPECT_EQ(g_profile[PROFILE_FIRST_DATE], 26030514);
    // Minute 7, second 9, a 34 and b 12 pack to 7|09|34|12, that is 7093412.
    EXPECT_EQ(g_profile[PROFILE_FIRST_TIME], 7090000 + 34 * 100 + 12);
    EXPECT_EQ(g_profile[PROFILE_LAST_DATE], 26030514);
    EXPECT_EQ(g_profile[PROFILE_LAST_TIME], 7090000 + 34 * 100 + 12);
    const auto bytes = shell_test::read_bytes("favorite/sys.dat");
    ASSERT_EQ(bytes.size(), 88u);
    for (int w = 0; w < PROFILE_WORD_COUNT; ++w) EXPECT_EQ(shell_test::word_at(bytes, w), g_profile[w]) << w;

    // A later write keeps a and b and stamps the new time.
    headless::set_local_time(2027, 11, 30, 23, 59, 1);
    // Without this tick the clock words would still hold the 2026 time when the profile is
    // written.
    tick_clock();
    ASSERT_EQ(write_sys_dat(), 1);
    EXPECT_EQ(g_profile[PROFILE_LAST_DATE], 27113023);
    // Only the minute and second groups change, to 59|01; the lower four digits, 3412, carry over
    // from the first stamp.
    EXPECT_EQ(g_profile[PROFILE_LAST_TIME], 59010000 + 3412);
    EXPECT_EQ(g_profile[PROFILE_FIRST_TIME], 7093412);
}

TEST(SettingsProfile, YearAbove2099StoresNinetyNine) {
    ScopedGameFolder folder;
    reset_shell_state();
    headless::set_local_time(2150, 1, 2, 3, 4, 5);
    start_real_time_clock();
    tick_clock();
    // The year group counts from 2000 and stops at 99, so 2150 is stored as 99, not 150; month,
    // day and hour follow as 01|02|03.
    EXPECT_EQ(local_date_stamp(), 99010203);
}

TEST(SettingsProfile, MissingProfileShowsNoticeThenMakesAndWritesOne) {
    ScopedGameFolder folder;
    reset_shell_state();
    std::filesystem::create_directories("favorite");
    headless::set_local_time(2026, 3, 5, 14, 7, 9);
    start_real_time_clock();
    tick_clock();
    // Confirm the notice once it takes input.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    read_sys_dat();
    EXPECT_GT(headless::flip_count(), 0);  // the notice was shown
    EXPECT_NE(g_profile[PROFILE_ID], 0);
    EXPECT_TRUE(std::filesystem::exists("favorite/sys.dat"));
    EXPECT_EQ(shell_test::word_at(shell_test::read_bytes("favorite/sys.dat"), 0), g_profile[PROFILE_ID]);
}

TEST(SettingsProfile, TwelveByteProfileFillsWordsZeroToTwo) {
    ScopedGameFolder folder;
    reset_shell_state();
    // Three words are enough for a valid profile: the id 123 is not zero, so no new profile is
    // made and no notice is shown.
    shell_test::write_bytes("favorite/sys.dat", shell_test::words_to_bytes({123, 26030514, 7093412}));
    read_sys_dat();
    EXPECT_EQ(g_profile[0], 123);
    EXPECT_EQ(g_profile[1], 26030514);
    EXPECT_EQ(g_profile[2], 7093412);
    for (int w = 3; w < PROFILE_WORD_COUNT; ++w) EXPECT_EQ(g_profile[w], 0) << w;
    EXPECT_EQ(headless::flip_count(), 0);
}

TEST(SettingsClock, PlayTimeCountsOneSecondPerTickAndCapsAt999Hours) {
    ScopedGameFolder folder;
    reset_shell_state();
    headless::set_local_time(2026, 3, 5, 14, 7, 9);
    start_real_time_clock();
    tick_clock();
    EXPECT_EQ(g_local_time[LOCAL_YEAR], 2026);
    EXPECT_EQ(g_local_time[LOCAL_SECOND], 9);
    // The first tick only takes over the time; it does not count as a played second.
    EXPECT_EQ(g_play_time[PLAY_SECONDS], 0);

    // Ten seconds without a tick count as one.
    Sleep(10000);
    tick_clock();
    EXPECT_EQ(g_local_time[LOCAL_SECOND], 19);
    EXPECT_EQ(g_play_time[PLAY_SECONDS], 1);
    EXPECT_EQ(g_profile[PROFILE_PLAY_TIME], 1);
    tick_clock();  // same second: nothing more
    EXPECT_EQ(g_play_time[PLAY_SECONDS], 1);

    // 999:59:59 plus one second stays at 999 hours, minutes and seconds 0.
    g_play_time[PLAY_HOURS] = 999;
    g_play_time[PLAY_MINUTES] = 59;
    g_play_time[PLAY_SECONDS] = 59;
    // The profile keeps its own play time, packed in base 1000 as hours, minutes and seconds:
    // 999|059|059. The test sets both counters because each tick advances both, and they have to
    // agree.
    g_profile[PROFILE_PLAY_TIME] = 999059059;
    Sleep(1000);
    tick_clock();
    EXPECT_EQ(g_play_time[PLAY_HOURS], 999);
    EXPECT_EQ(g_play_time[PLAY_MINUTES], 0);
    EXPECT_EQ(g_play_time[PLAY_SECONDS], 0);
    EXPECT_EQ(g_profile[PROFILE_PLAY_TIME], 999000000);

    // 0:59:59 rolls into the next hour.
    g_play_time[PLAY_HOURS] = 0;
    g_play_time[PLAY_MINUTES] = 59;
    g_play_time[PLAY_SECONDS] = 59;
    g_profile[PROFILE_PLAY_TIME] = 59059;
    Sleep(1000);
    tick_clock();
    EXPECT_EQ(g_play_time[PLAY_HOURS], 1);
    // 0|059|059 plus one second carries twice and becomes 1|000|000.
    EXPECT_EQ(g_profile[PROFILE_PLAY_TIME], 1000000);
}
