// Sleeping in one's own bed on a small fixture: the bed on an area map, the hours asked, the
// sleeper's party put below it, he facing down, the party asleep in a bed while the hours pass,
// the music of sleep; a bed on the map's last row or a cancelled question does nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/map_actors.h"
#include "field/scene/world_clock.h"
#include "shell/bgm.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "talk/inns.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int BED = 12;
constexpr int WALKER = 13;
constexpr int BED_CELL = cell_at(20, 5);

class OwnBed : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        ready_menus();
        g_settings[SETTING_BGM_OFF] = 1;
        std::memset(g_bgm_channels, 0, sizeof g_bgm_channels);
        for (MapCell& c : g_area_cells[AREA]) c.terrain = 2 * 1000000;  // open ground
        put_fixture(BED, 18, 0, BED_CELL, 0);
        // The sleeper has a walker on the map, facing up.
        MapObjectRecord& w = g_map_objects[WALKER];
        w.code = 2000000;
        w.location = area_code(PLAYER_CELL);
        w.link = LEADER;
        g_characters[LEADER].map_object = WALKER;
        g_clock_hour = 22;
        seen_activity_ = -1;
        g_world_clock_trace = [](int routine) {
            if (routine == CLOCK_SIMULATE_CHARACTERS_STEP)
                seen_activity_ = character_activity(g_characters[THIRD]);
        };
        g_scene = SCENE_FIELD;
    }
    void TearDown() override {
        g_world_clock_trace = nullptr;
        g_scene = 0;
        std::memset(g_bgm_channels, 0, sizeof g_bgm_channels);
        headless::set_pump_callback(nullptr);
        TalkTest::TearDown();
    }
    // Every menu that opens is answered with `key` (on every fourth pump).
    static void answer(int key) {
        g_close_menus = 0;
        headless::set_pump_callback([key](int pump, int) { headless::set_key(key, pump % 4 == 2); });
    }
    static inline int seen_activity_ = -1;
};

TEST_F(OwnBed, TheSleeperLiesBelowTheBedWhileThePartySleeps) {
    const int hour = g_clock_hour;
    const int day = g_clock_day;
    answer(KEY_INPUT_RETURN);  // the first entry: one hour
    EXPECT_EQ(sleep_in_bed(LEADER, BED), 1);
    EXPECT_EQ(g_characters[LEADER].location, area_code(BED_CELL + AREA_MAP_WIDTH));
    EXPECT_EQ(g_map_objects[WALKER].location, area_code(BED_CELL + AREA_MAP_WIDTH));
    EXPECT_EQ(map_object_facing(g_map_objects[WALKER]), FACING_DOWN);
    // His party goes with him; it slept in a bed (5) and is awake now.
    EXPECT_EQ(g_characters[THIRD].location, area_code(BED_CELL + AREA_MAP_WIDTH));
    EXPECT_EQ(seen_activity_, ACTIVITY_EATING);
    for (int c : {LEADER, SECOND, THIRD}) EXPECT_EQ(character_activity(g_characters[c]), ACTIVITY_IDLE) << c;
    EXPECT_EQ((g_clock_day - day) * 24 + g_clock_hour - hour, 1);
}

TEST_F(OwnBed, NothingHappensOnTheLastRowOrWhenTheHoursAreCancelled) {
    // A bed on the last row has no cell below it: no question is even asked.
    const int last_row = cell_at(20, AREA_MAP_CELLS / AREA_MAP_WIDTH - 1);
    g_map_objects[BED].location = area_code(last_row);
    const int pumps = headless::pump_count();
    answer(KEY_INPUT_RETURN);
    EXPECT_EQ(sleep_in_bed(LEADER, BED), 0);
    EXPECT_EQ(headless::pump_count(), pumps);
    EXPECT_EQ(sleep_in_bed(LEADER, 0), 0);
    EXPECT_EQ(sleep_in_bed(0, BED), 0);

    g_map_objects[BED].location = area_code(BED_CELL);
    const int hour = g_clock_hour;
    answer(KEY_INPUT_ESCAPE);
    EXPECT_EQ(sleep_in_bed(LEADER, BED), 0);
    EXPECT_EQ(g_characters[LEADER].location, area_code(PLAYER_CELL));
    EXPECT_EQ(g_clock_hour, hour);
    EXPECT_EQ(seen_activity_, -1);
}

TEST_F(OwnBed, SleepFadesTheMusicIntoTheSleepTrack) {
    g_settings[SETTING_BGM_OFF] = 0;
    g_bgm_current_channel = 3;
    g_bgm_channels[3].track = 5;
    g_bgm_channels[3].playing = 1;
    answer(KEY_INPUT_RETURN);
    EXPECT_EQ(sleep_in_bed(LEADER, BED), 1);
    EXPECT_EQ(g_bgm_channels[3].fade_state, BGM_FADE_OUT);
    EXPECT_EQ(g_bgm_channels[9].track, BGM_TRACK_SLEEP);
}

}  // namespace
