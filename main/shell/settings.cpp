#include "shell/settings.h"

#include <cstdint>
#include <cstdio>

#include "kit.h"
#include "shell/bgm.h"
#include "shell/boxes.h"
#include "shell/game_file_writer.h"
#include "shell/numbers.h"

int g_settings[SETTINGS_WORD_COUNT];
int g_profile[PROFILE_WORD_COUNT];
int g_local_time[6];
int g_play_time[4];

namespace {

constexpr const char* SETTINGS_PATH = "favorite\\prefs.dat";
constexpr const char* PROFILE_PATH = "favorite\\sys.dat";

int32_t decode_le32(const unsigned char* b) {
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(u);
}

void encode_le32(int32_t v, unsigned char* b) {
    const uint32_t u = static_cast<uint32_t>(v);
    b[0] = static_cast<unsigned char>(u);
    b[1] = static_cast<unsigned char>(u >> 8);
    b[2] = static_cast<unsigned char>(u >> 16);
    b[3] = static_cast<unsigned char>(u >> 24);
}

// Reads up to `count` little-endian words from the file at game path `path` into words.
// Returns the number of whole words read, or -1 when the file does not open.
int read_words(const char* path, int* words, int count) {
    FILE* f = kit_fopen(path, "rb");
    if (!f) return -1;
    unsigned char bytes[SETTINGS_FILE_BYTES];
    const size_t got = std::fread(bytes, 1, static_cast<size_t>(count) * 4, f);
    std::fclose(f);
    const int whole = static_cast<int>(got / 4);
    for (int w = 0; w < whole; ++w) words[w] = decode_le32(bytes + 4 * w);
    return whole;
}

// Writes `count` words as little-endian through the file writer (beside the file, then
// renamed over it; the favorite folder is made when missing), so a failed write leaves the
// last whole file. 1 only when the new file is in place.
int write_words(const char* path, const int* words, int count) {
    unsigned char bytes[SETTINGS_FILE_BYTES];
    for (int w = 0; w < count; ++w) encode_le32(words[w], bytes + 4 * w);
    return write_game_file(path, bytes, static_cast<size_t>(count) * 4).ok() ? 1 : 0;
}

SYSTEMTIME read_local_time() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t;
}

}  // namespace

const BattleSpeedCycle* battle_speed_cycle(int battle_speed) {
    if (battle_speed < 0 || battle_speed >= BATTLE_SPEED_COUNT) return nullptr;
    return &g_battle_speed_cycles[battle_speed];
}

int read_settings_file() {
    for (int& w : g_settings) w = 0;
    int words = read_words(SETTINGS_PATH, g_settings, SETTINGS_WORD_COUNT);
    if (words < 0) words = 0;
    fill_settings_words_not_held(g_settings, words);
    return words;
}

int write_settings_file() { return write_words(SETTINGS_PATH, g_settings, SETTINGS_WORD_COUNT); }

// ---------------------------------------------------------------- clocks

void start_real_time_clock() {
    g_play_time[PLAY_HOURS] = 0;
    g_play_time[PLAY_MINUTES] = 0;
    g_play_time[PLAY_SECONDS] = 0;
    g_play_time[PLAY_LAST_SECOND] = read_local_time().wSecond;
    for (int& v : g_local_time) v = 0;
}

void tick_clock() {
    const int word = g_profile[PROFILE_PLAY_TIME];
    int64_t h = word / 1000000;
    int64_t m = word % 1000000 / 1000;
    int64_t s = word % 1000;

    const SYSTEMTIME t = read_local_time();
    g_local_time[LOCAL_YEAR] = t.wYear;
    g_local_time[LOCAL_MONTH] = t.wMonth;
    g_local_time[LOCAL_DAY] = t.wDay;
    g_local_time[LOCAL_HOUR] = t.wHour;
    g_local_time[LOCAL_MINUTE] = t.wMinute;
    g_local_time[LOCAL_SECOND] = t.wSecond;

    // At most one second per tick, however long the tick was in coming.
    if (g_local_time[LOCAL_SECOND] != g_play_time[PLAY_LAST_SECOND]) {
        g_play_time[PLAY_SECONDS] += 1;
        g_play_time[PLAY_LAST_SECOND] = g_local_time[LOCAL_SECOND];
        s += 1;
    }

    if (g_play_time[PLAY_SECONDS] > 59) {
        g_play_time[PLAY_SECONDS] = 0;
        g_play_time[PLAY_MINUTES] += 1;
    }
    if (g_play_time[PLAY_MINUTES] > 59) {
        g_play_time[PLAY_MINUTES] = 0;
        g_play_time[PLAY_HOURS] += 1;
    }
    if (g_play_time[PLAY_HOURS] > PLAY_TIME_MAX_HOURS) g_play_time[PLAY_HOURS] = PLAY_TIME_MAX_HOURS;

    if (s > 59) {
        s = 0;
        m += 1;
    }
    if (m > 59) {
        m = 0;
        h += 1;
    }
    if (h > PLAY_TIME_MAX_HOURS) h = PLAY_TIME_MAX_HOURS;
    const int64_t packed = (h * 1000 + m) * 1000 + s;
    g_profile[PROFILE_PLAY_TIME] = static_cast<int32_t>(static_cast<uint32_t>(packed));
}

void tick_clock_and_bgm() {
    tick_clock();
    tick_bgm();
}

int local_date_stamp() {
    int year = g_local_time[LOCAL_YEAR] - 2000;
    if (year > 99) year = 99;
    return year * 1000000 + g_local_time[LOCAL_MONTH] * 10000 + g_local_time[LOCAL_DAY] * 100 +
           g_local_time[LOCAL_HOUR];
}

// ---------------------------------------------------------------- profile

void read_sys_dat() {
    const int words = read_words(PROFILE_PATH, g_profile, PROFILE_WORD_COUNT);
    if (words < 0) show_notice("sys.datがありません", BOX_BACKGROUND_SCENE);
    if (g_profile[PROFILE_ID] != 0) return;

    // First start: a new profile.
    g_profile[PROFILE_ID] = GetRand(PROFILE_ID_DRAW_MAX) + 1;
    g_profile[PROFILE_FIRST_DATE] = local_date_stamp();
    const int b = GetRand(98);
    const int a = GetRand(98);
    g_profile[PROFILE_FIRST_TIME] =
        pack_digits(4, 100, g_local_time[LOCAL_MINUTE], g_local_time[LOCAL_SECOND], a, b);
    // The low four digits of last_time carry the same a and b.
    const int first = g_profile[PROFILE_FIRST_TIME];
    int last = g_profile[PROFILE_LAST_TIME];
    last = set_hundreds_pair(last, hundreds_pair(first));
    last = set_units_pair(last, units_pair(first));
    g_profile[PROFILE_LAST_TIME] = last;
    // Without this the player would meet a new profile, and the missing-file notice, at
    // every start and never learn why.
    if (write_sys_dat() == 0) show_notice(PROFILE_NOT_WRITTEN_NOTICE, BOX_BACKGROUND_SCENE);
}

int write_sys_dat() {
    g_profile[PROFILE_LAST_DATE] = local_date_stamp();
    int last = g_profile[PROFILE_LAST_TIME];
    last = set_packed_digit(last, 100, 0, g_local_time[LOCAL_MINUTE], 4);
    last = set_packed_digit(last, 100, 1, g_local_time[LOCAL_SECOND], 4);
    g_profile[PROFILE_LAST_TIME] = last;
    return write_words(PROFILE_PATH, g_profile, PROFILE_WORD_COUNT);
}
