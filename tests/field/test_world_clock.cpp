// The world clock: the calendar roll-overs, the edge flags, the order of the daily,
// hourly and per-tick routines, the weather roll, the day and night music choice and
// the siege alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <cstdint>
#include <cstring>
#include <vector>

#include "field/scene/world_clock.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/bgm.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace {

std::vector<int> g_trace;
void record_routine(int routine) { g_trace.push_back(routine); }

class WorldClock : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        clear_tables();
        g_player = 1;
        g_characters[1].state = 1;
        g_characters[1].party = 1;
        g_settings[SETTING_BGM_OFF] = 1;  // the music switch has its own test
        g_clock_year = 1399;
        g_clock_month = 4;
        g_clock_day = 1;
        g_clock_hour = 9;
        g_trace.clear();
        g_world_clock_trace = record_routine;
    }
    void TearDown() override {
        g_world_clock_trace = nullptr;
        g_settings[SETTING_BGM_OFF] = 0;
        clear_tables();
    }
    // The routines the clock runs read the tasks, units, battles and the other world tables: an
    // earlier test in the same process may have left a whole world in them.
    static void clear_tables() {
        clear_world_tables();
        std::memset(&g_game_state, 0, sizeof g_game_state);
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_map_effects, 0, sizeof g_map_effects);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_interiors, 0, sizeof g_interiors);
    }
    // The clock at the last tick of hh:mm.
    static void set_before(int hour, int minute) {
        g_clock_hour = hour;
        g_clock_minute = minute;
        g_clock_frame = FRAMES_PER_GAME_MINUTE - 1;
        g_new_hour = 0;  // as on any tick but the first of an hour or day
        g_new_day = hour == 0 ? 2 : 0;
    }
};

TEST_F(WorldClock, MinuteAndHourRollOver) {
    g_clock_frame = 5;
    g_clock_minute = 5;
    advance_world_clock();
    EXPECT_EQ(g_clock_frame, 6);
    EXPECT_EQ(g_clock_minute, 5);

    set_before(9, 5);
    advance_world_clock();
    EXPECT_EQ(g_clock_frame, 0);
    EXPECT_EQ(g_clock_minute, 6);

    set_before(10, 59);
    advance_world_clock();
    EXPECT_EQ(g_clock_hour, 11);
    EXPECT_EQ(g_clock_minute, 0);
    EXPECT_EQ(g_new_hour, 1);
    EXPECT_EQ(g_new_day, 0);
    EXPECT_EQ(g_clock_day, 1);
}

TEST_F(WorldClock, MidnightOfTheLastDayOfTheYear) {
    g_clock_year = 1399;
    g_clock_month = 12;
    g_clock_day = 30;
    g_clock_weekday = 6;
    g_day_counter = 99999;
    g_lunch_box_taken = 1;
    g_game_state.day_toggle = 9;
    g_game_state.day_cycle30 = 29;
    set_before(23, 59);
    advance_world_clock();
    EXPECT_EQ(g_clock_hour, 0);
    EXPECT_EQ(g_clock_day, 1);
    EXPECT_EQ(g_clock_month, 1);
    EXPECT_EQ(g_clock_year, 1400);
    EXPECT_EQ(g_clock_weekday, 0);
    EXPECT_EQ(g_day_counter, 0);
    EXPECT_EQ(g_lunch_box_taken, 0);
    EXPECT_EQ(g_game_state.day_toggle, 0);
    EXPECT_EQ(g_game_state.day_cycle30, 0);
    EXPECT_EQ(g_new_day, 1);
    EXPECT_EQ(g_new_hour, 1);
    advance_world_clock();
    EXPECT_EQ(g_new_day, 2);
    EXPECT_EQ(g_new_hour, 2);
    EXPECT_EQ(g_clock_day, 1);
}

TEST_F(WorldClock, DayThirtyRollsToTheFirstOfTheNextMonth) {
    g_clock_month = 4;
    g_clock_day = 30;
    set_before(23, 59);
    advance_world_clock();
    EXPECT_EQ(g_clock_day, 1);
    EXPECT_EQ(g_clock_month, 5);
    EXPECT_EQ(g_clock_year, 1399);
}

TEST_F(WorldClock, EdgeFlagsAreOneOnExactlyOneTick) {
    set_before(22, 58);
    g_clock_frame = 0;
    int hour_edges = 0, day_edges = 0;
    // From 22:58 through 01:00: three hour edges and one day edge.
    for (int t = 0; t < 31 * 2 + 1860 * 2 + 1; ++t) {
        advance_world_clock();
        hour_edges += g_new_hour == 1;
        day_edges += g_new_day == 1;
    }
    EXPECT_EQ(g_clock_hour, 1);
    EXPECT_EQ(hour_edges, 3);
    EXPECT_EQ(day_edges, 1);
}

TEST_F(WorldClock, MidnightRunsDailyThenHourlyThenTickRoutines) {
    g_clock_day = 30;        // rolls to day 1: the dungeons respawn
    g_clock_cycle121 = 120;  // wraps to 0: the stale division links are cleared
    set_before(23, 59);
    advance_world_clock();
    std::vector<int> expected = {CLOCK_DECAY_SECURITY_DAILY,
                                 CLOCK_REFRESH_OBJECT_LINKS,
                                 CLOCK_RESPAWN_DUNGEON_GROUPS,
                                 CLOCK_REFRESH_TERRITORY_OWNERSHIP,
                                 CLOCK_UPDATE_TASKS,
                                 CLOCK_UPDATE_SOLDIER_UNITS_HOURLY,
                                 CLOCK_ADD_RESOURCE_HOURLY,
                                 CLOCK_REBUILD_USED_ITEM_INDEX,
                                 CLOCK_REBUILD_PLACE_STORES,
                                 CLOCK_CLEAR_STALE_DIVISION_LINKS,
                                 CLOCK_SIMULATE_CHARACTERS_STEP,
                                 CLOCK_REGROW_MONSTER_POPULATIONS,
                                 CLOCK_RUN_UNSEEN_BATTLES,
                                 CLOCK_TICK_NPC_EVENTS,
                                 CLOCK_RUN_OFFICER_JOBS};
    EXPECT_EQ(g_trace, expected);

    g_trace.clear();
    advance_world_clock();  // an ordinary tick: only the per-tick routines
    expected = {CLOCK_SIMULATE_CHARACTERS_STEP, CLOCK_REGROW_MONSTER_POPULATIONS, CLOCK_RUN_UNSEEN_BATTLES,
                CLOCK_TICK_NPC_EVENTS, CLOCK_RUN_OFFICER_JOBS};
    EXPECT_EQ(g_trace, expected);
}

TEST_F(WorldClock, PayDaysAndRespawnOnlyOnTheirDays) {
    auto ran = [](int routine) {
        for (int r : g_trace) {
            if (r == routine) return true;
        }
        return false;
    };
    for (int day_before = 1; day_before <= 30; ++day_before) {
        g_clock_day = day_before;
        set_before(23, 59);
        g_trace.clear();
        advance_world_clock();
        int day = g_clock_day;
        bool pay_day = day == 10 || day == 20 || day == 30;
        EXPECT_EQ(ran(CLOCK_RUN_PAYDAY), pay_day) << day;
        EXPECT_EQ(ran(CLOCK_REGENERATE_TOWN_QUESTS), pay_day) << day;
        EXPECT_EQ(ran(CLOCK_REFRESH_RESOURCE_POINTS), pay_day) << day;
        EXPECT_EQ(ran(CLOCK_RESPAWN_DUNGEON_GROUPS), day == 1) << day;
        EXPECT_TRUE(ran(CLOCK_DECAY_SECURITY_DAILY)) << day;
    }
}

TEST_F(WorldClock, ProposalCooldownDigitsCountDownToZero) {
    g_proposal_cooldowns = 10203;
    set_before(23, 59);
    advance_world_clock();
    EXPECT_EQ(g_proposal_cooldowns, 102);
    g_proposal_cooldowns = 99990;
    set_before(23, 59);
    advance_world_clock();
    EXPECT_EQ(g_proposal_cooldowns, 88880);
}

TEST_F(WorldClock, TickCyclesWrapFromAnyValueASaveMayHold) {
    struct Case {
        int before, after;
    } cases[] = {{0, 1},         {119, 120}, {120, 0},  {121, 0},
                 {INT32_MAX, 0}, {-1, 0},    {-2, 120}, {INT32_MIN, 120}};
    for (const Case& c : cases) {
        g_clock_cycle121 = c.before;
        g_clock_cycle31 = c.before;
        advance_world_clock();
        EXPECT_EQ(g_clock_cycle121, c.after) << c.before;
        // The 31-tick cycle wraps at 30 the same way.
        const int after31 = c.before >= 30 ? 0 : c.before + 1 < 0 ? 30 : c.before + 1;
        EXPECT_EQ(g_clock_cycle31, after31) << c.before;
    }
}

TEST_F(WorldClock, ClockCountersAtTheIntsTopFromADamagedSave) {
    // Every counter at the int's top: the time comes back within its ranges and neither the
    // day's nor the hour's routines start, as long past the first tick of either.
    g_clock_frame = INT32_MAX;
    g_clock_minute = INT32_MAX;
    g_clock_hour = INT32_MAX;
    g_new_day = INT32_MAX;
    g_new_hour = INT32_MAX;
    advance_world_clock();
    EXPECT_EQ(g_clock_frame, 0);
    EXPECT_EQ(g_clock_minute, 0);
    EXPECT_EQ(g_clock_hour, 0);
    EXPECT_EQ(g_new_day, INT32_MAX);
    EXPECT_EQ(g_new_hour, INT32_MAX);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), CLOCK_REFRESH_OBJECT_LINKS), 0);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), CLOCK_UPDATE_TASKS), 0);
    // The next minute is an ordinary one.
    g_clock_frame = FRAMES_PER_GAME_MINUTE - 1;
    advance_world_clock();
    EXPECT_EQ(g_clock_minute, 1);
    EXPECT_EQ(g_new_hour, 0);
}

TEST_F(WorldClock, CalendarCountersAtTheIntsTopFromADamagedSave) {
    // At midnight every calendar counter at the int's top wraps as it would from its own
    // highest value; the year, which has none, stays at the top.
    g_clock_year = INT32_MAX;
    g_clock_month = INT32_MAX;
    g_clock_day = INT32_MAX;
    g_clock_weekday = INT32_MAX;
    g_day_counter = INT32_MAX;
    g_game_state.day_toggle = INT32_MAX;
    g_game_state.day_cycle30 = INT32_MAX;
    set_before(23, 59);
    advance_world_clock();
    EXPECT_EQ(g_clock_day, 1);
    EXPECT_EQ(g_clock_month, 1);
    EXPECT_EQ(g_clock_year, INT32_MAX);
    EXPECT_EQ(g_clock_weekday, 0);
    EXPECT_EQ(g_day_counter, 0);
    EXPECT_EQ(g_game_state.day_toggle, 0);
    EXPECT_EQ(g_game_state.day_cycle30, 0);
    // The day toggle goes 0, 9, 0 from sound values, and a negative one steps up by 9.
    for (const auto& [from, to] : {std::pair{0, 9}, std::pair{9, 0}, std::pair{5, 0}, std::pair{-20, -11}}) {
        g_game_state.day_toggle = from;
        set_before(23, 59);
        advance_world_clock();
        EXPECT_EQ(g_game_state.day_toggle, to) << from;
    }
}

TEST_F(WorldClock, WeatherRollOnTheHour) {
    struct Case {
        int first, second, weather;
    } cases[] = {{1024, 0, WEATHER_CLEAR},
                 {10000, 0, WEATHER_CLEAR},
                 {1023, 0, WEATHER_CLEAR},
                 {1023, 150, WEATHER_DULL},
                 {0, 299, WEATHER_RAIN}};
    for (const Case& c : cases) {
        g_weather = 7;
        set_before(10, 59);
        headless::queue_rand(c.first);
        if (c.first < 1024) headless::queue_rand(c.second);  // the second roll only then
        advance_world_clock();
        EXPECT_EQ(g_weather, c.weather) << c.first << " " << c.second;
    }
    // No roll away from the hour.
    g_weather = WEATHER_RAIN;
    g_clock_minute = 20;
    advance_world_clock();
    EXPECT_EQ(g_weather, WEATHER_RAIN);
}

TEST_F(WorldClock, DayAndNightTracks) {
    g_player_location = 5000;  // world map
    g_characters[1].location = 5000;
    EXPECT_EQ(get_day_night_track(6), 3);
    EXPECT_EQ(get_day_night_track(18), 3);
    EXPECT_EQ(get_day_night_track(19), 4);
    EXPECT_EQ(get_day_night_track(5), 4);
    g_characters[1].march_state = 10000;
    EXPECT_EQ(get_day_night_track(12), 13);
    EXPECT_EQ(get_day_night_track(23), 13);

    g_player_location = 1000000 + 7 * 10000 + 100;
    g_current_area_map = 7;
    int kinds[][3] = {{1, 5, 6}, {2, 7, 8}, {3, 9, 10}, {4, 11, 11}, {5, 0, 0}, {0, 0, 0}};
    for (auto& k : kinds) {
        g_area_places[7].music_kind = k[0];
        EXPECT_EQ(get_day_night_track(12), k[1]) << k[0];
        EXPECT_EQ(get_day_night_track(2), k[2]) << k[0];
    }
    // An interior without a music kind takes its parent place's.
    g_player_location = 10000000 + 30 * 10000 + 5;
    g_current_interior = 30;
    g_interiors[30].parent = 7;
    g_area_places[7].music_kind = 2;
    EXPECT_EQ(get_day_night_track(12), 7);
    g_interiors[30].music_kind = 3;
    EXPECT_EQ(get_day_night_track(12), 9);
    g_current_area_map = 0;
    g_current_interior = 0;
}

TEST_F(WorldClock, SiegeAlertKeepsExactlyOneFlash) {
    int place = 60;
    g_area_places[place].kind = 1;
    g_player_location = 1000000 + place * 10000 + 2000;
    g_characters[1].location = g_player_location;
    // A battle fought over the place keeps its siege flag through the hourly ownership refresh.
    std::memset(g_battles, 0, sizeof g_battles);
    g_battles[3].home_place = place * 1000000;
    g_place_economy[place].under_siege = 1;
    for (int t = 0; t < 5; ++t) advance_world_clock();
    int found = 0, slot = 0;
    for (int s = 0; s < MAP_EFFECT_ROWS; ++s) {
        if (g_map_effects[s].kind == SIEGE_EFFECT_KIND && g_map_effects[s].character == place) {
            ++found;
            slot = s;
        }
    }
    ASSERT_EQ(found, 1);
    const MapEffectRecord& e = g_map_effects[slot];
    EXPECT_EQ(e.layer, 5);
    EXPECT_EQ(e.alpha, 100);
    EXPECT_EQ(e.blend, 5);
    EXPECT_EQ(e.lifetime, 40);
    EXPECT_EQ(e.colour, 255005005);
    EXPECT_EQ(e.param_b, -120);
    EXPECT_EQ(e.sound, SIEGE_ALERT_SOUND);

    g_battles[3].home_place = 0;
    g_place_economy[place].under_siege = 0;
    advance_world_clock();
    EXPECT_EQ(g_map_effects[slot].kind, 0);

    // Passing time adds no alert.
    g_battles[3].home_place = place * 1000000;
    g_place_economy[place].under_siege = 1;
    g_time_skipping = 1;
    advance_world_clock();
    EXPECT_EQ(g_map_effects[slot].kind, 0);
}

TEST_F(WorldClock, NightFadesOutTheDayTrack) {
    g_player_location = 5000;
    g_characters[1].location = 5000;
    g_clock_hour = 20;
    g_clock_minute = 10;
    BgmChannelRecord saved_head = g_bgm_channels[0];
    BgmChannelRecord saved = g_bgm_channels[BGM_CHANNEL_WORLD];
    g_bgm_current_channel = BGM_CHANNEL_WORLD;
    BgmChannelRecord& ch = g_bgm_channels[BGM_CHANNEL_WORLD];
    ch.track = BGM_TRACK_WORLD_DAY;
    ch.playing = 1;
    ch.fade_state = BGM_FADE_NONE;
    // Music off, or another scene: nothing changes.
    g_scene = SCENE_FIELD;
    advance_world_clock();
    EXPECT_EQ(ch.fade_state, BGM_FADE_NONE);
    g_settings[SETTING_BGM_OFF] = 0;
    g_scene = SCENE_BATTLE;
    advance_world_clock();
    EXPECT_EQ(ch.fade_state, BGM_FADE_NONE);
    g_scene = SCENE_FIELD;
    advance_world_clock();
    EXPECT_EQ(ch.fade_state, BGM_FADE_OUT);
    EXPECT_EQ(ch.fade_step, 1);
    // The night track itself is left playing.
    ch.track = BGM_TRACK_WORLD_NIGHT;
    ch.fade_state = BGM_FADE_NONE;
    advance_world_clock();
    EXPECT_EQ(ch.fade_state, BGM_FADE_NONE);
    g_scene = 0;
    g_bgm_channels[BGM_CHANNEL_WORLD] = saved;
    g_bgm_channels[0] = saved_head;
}

}  // namespace
