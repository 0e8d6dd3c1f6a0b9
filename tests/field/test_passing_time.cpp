// Passing time and rest: the hours loop with its break-off question, the rest command, and
// the daily refreshes of fixture links and gathering points.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/scene/passing_time.h"
#include "field/scene/rest.h"
#include "field/scene/world_clock.h"
#include "field_test_support.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

// Simulation steps seen since the last reset. SetUp zeroes it, and tests that call pass_time more
// than once zero it again between phases.
int g_ticks = 0;
// Stays at -1 until watch_rest runs, so a rest that simulates nothing cannot match an activity by
// accident.
int g_resting_seen = -1;
// The clock trace reports routines by number. Counting just the character step makes one count
// equal one simulated tick.
void count_ticks(int routine) {
    if (routine == CLOCK_SIMULATE_CHARACTERS_STEP) ++g_ticks;
}
// Samples character 2 from inside the tick, because take_rest has already set the activity back by
// the time it returns. The last sample wins.
void watch_rest(int routine) {
    if (routine == CLOCK_SIMULATE_CHARACTERS_STEP) g_resting_seen = character_activity(g_characters[2]);
}

// Builds a party of two led by character 1, at 9 o'clock on the field, with every simulated tick
// counted through the clock trace.
class PassingTime : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        set_default_key_bindings();
        field_test::load_effects({SE_CANCEL, SE_CONFIRM, SE_REFUSED});
        g_settings[SETTING_SE_VOLUME] = 100;
        g_settings[SETTING_BGM_OFF] = 1;
        g_player = 1;
        g_characters[1].party = 1;
        g_characters[1].state = CHARACTER_STATE_NORMAL;
        g_characters[2].party = 1;
        g_characters[2].state = CHARACTER_STATE_NORMAL;
        // Two values packed in one number: ordered work 7 in the thousands and current activity 3
        // below. The rest test checks that the 7 survives.
        g_characters[2].activity = 7 * 1000 + 3;
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = 2;
        g_parties[1].count = 2;
        g_player_location = 5000;
        g_clock_hour = 9;
        g_scene = SCENE_FIELD;
        g_ticks = 0;
        g_world_clock_trace = count_ticks;
    }
    // The hooks and flags are globals that outlive the fixture, so a trace or pump callback left
    // set would run in the next test.
    void TearDown() override {
        g_world_clock_trace = nullptr;
        headless::set_pump_callback(nullptr);
        g_quit_requested = 0;
        g_close_menus = 0;
        g_scene = 0;
        field_test::clear_map_tables();
    }
    field_test::GameFolder folder_;
};

TEST_F(PassingTime, NoHoursChangeNothing) {
    EXPECT_EQ(pass_time(0), 0);
    EXPECT_EQ(pass_time(-3), 0);
    EXPECT_EQ(g_ticks, 0);
    EXPECT_EQ(headless::flip_count(), 0);
    EXPECT_EQ(g_clock_hour, 9);
}

// The expected frame count is a whole-number quotient, so ticks left over at the end of the hour
// draw no extra frame.
TEST_F(PassingTime, OneHourShowsSixDimmedFrames) {
    EXPECT_EQ(pass_time(1), 0);
    EXPECT_EQ(g_ticks, TICKS_PER_GAME_HOUR);
    EXPECT_EQ(headless::flip_count(), TICKS_PER_GAME_HOUR / PASS_TIME_FRAME_PERIOD);
    EXPECT_EQ(g_clock_hour, 10);
    EXPECT_EQ(g_clock_minute, 0);
    EXPECT_EQ(g_time_skipping, 0);
}

// Cancel in hour 3 of 5: the hour runs to its end, then "はい" stops with exactly 3 hours gone.
TEST_F(PassingTime, BreakOffIsAskedAtTheEndOfTheHour) {
    // The callback sets both keys on each pump, so a false condition also releases them. Escape is
    // down for one flip count, while Return stays down from 17 on.
    headless::set_pump_callback([](int, int flips) {
        headless::set_key(KEY_INPUT_ESCAPE, flips == 11);  // the 12th frame: tick 3732, hour 3
        headless::set_key(KEY_INPUT_RETURN, flips >= 17);  // the question after the 17th frame
    });
    // The result 1 means the player broke off. The remaining two hours are dropped, so the clock
    // stands at 9 + 3 = 12.
    EXPECT_EQ(pass_time(5), 1);
    EXPECT_EQ(g_ticks, 3 * TICKS_PER_GAME_HOUR);
    EXPECT_EQ(g_clock_hour, 12);
    EXPECT_EQ(g_clock_minute, 0);
    EXPECT_EQ(g_clock_frame, 0);
    EXPECT_EQ(field_test::played_volumes(SE_CANCEL).size(), 1u);
    EXPECT_EQ(g_time_skipping, 0);
    // The stop flag must be clear on return, or it could end the next call early.
    EXPECT_EQ(g_stop_pass_time, 0);
}

TEST_F(PassingTime, AnsweringNoGoesOnAndStopAndQuitEndQuietly) {
    // いいえ (ESC in the question) continues with the next hour.
    headless::set_pump_callback(
        [](int, int flips) { headless::set_key(KEY_INPUT_ESCAPE, flips == 1 || flips == 6); });
    // The first Escape asks for the break, the second answers the question. Both hours then run in
    // full and the result is 0, as for an uninterrupted wait.
    EXPECT_EQ(pass_time(2), 0);
    EXPECT_EQ(g_ticks, 2 * TICKS_PER_GAME_HOUR);
    g_close_menus = 0;

    // An event stopping the hours ends the current hour at once, without a question.
    g_ticks = 0;
    // Static, so that the lambdas below can read it without a capture.
    static int start = 0;
    // Flips keep adding up across calls, so frames of this phase are counted from here.
    start = headless::flip_count();
    headless::set_pump_callback([](int, int flips) {
        if (flips == start + 2) g_stop_pass_time = 1;
    });
    EXPECT_EQ(pass_time(3), 0);
    // The flag goes up with two frames of this phase already shown, so three periods of ticks have
    // run.
    EXPECT_EQ(g_ticks, 3 * PASS_TIME_FRAME_PERIOD);  // set during the third frame: no tick after it
    EXPECT_EQ(g_stop_pass_time, 0);

    // A quit returns 0 at once and leaves no skipping flag behind.
    g_ticks = 0;
    start = headless::flip_count();
    headless::set_pump_callback([](int, int flips) {
        if (flips == start + 1) headless::request_quit();
    });
    EXPECT_EQ(pass_time(3), 0);
    // Just an upper bound: the quit comes at the second frame, well inside the first hour.
    EXPECT_LT(g_ticks, TICKS_PER_GAME_HOUR);
    EXPECT_EQ(g_time_skipping, 0);
}

TEST_F(PassingTime, RestMarksTheWholePartyWhileTimePasses) {
    g_world_clock_trace = watch_rest;
    // This one goes by the pump number, not by flips, and presses Return for a single pump.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump == 2); });
    EXPECT_EQ(take_rest(), 1);  // the first entry: 1 hour
    EXPECT_EQ(g_resting_seen, ACTIVITY_RESTING);
    // Rest ends in idle and does not restore the earlier activity 3.
    EXPECT_EQ(character_activity(g_characters[2]), ACTIVITY_IDLE);
    EXPECT_EQ(character_ordered_work(g_characters[2]), 7);
    EXPECT_EQ(g_clock_hour, 10);
    EXPECT_EQ(field_test::played_volumes(SE_CONFIRM).size() >= 1, true);

    // A member who does not lead cannot rest the party.
    headless::clear_sound_calls();
    // Character 2 belongs to the party but is not its leader, so the command plays the refusal
    // sound and the clock stays at 10.
    g_player = 2;
    EXPECT_EQ(take_rest(), 0);
    EXPECT_EQ(field_test::played_volumes(SE_REFUSED).size(), 1u);
    EXPECT_EQ(headless::flip_count() > 0, true);
    EXPECT_EQ(g_clock_hour, 10);
}

TEST_F(PassingTime, HoursMenuCancel) {
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_ESCAPE, pump == 2); });
    EXPECT_EQ(choose_hours("何時間休息しますか？"), 0);
}

TEST_F(PassingTime, ResourcePointsComeBackEverywhere) {
    // Only the thousands part differs between the two codes: 55000007 is gathered, 55001007 is
    // available again. The kind and the low part must come through unchanged.
    const int gathered = 55 * 1000000 + 0 * 1000 + 7;
    const int available = 55 * 1000000 + 1 * 1000 + 7;
    struct Case {
        MapCell* cell;
        int after;
    };
    std::memset(g_area_cells[49], 0, sizeof g_area_cells[49]);
    std::memset(g_area_cells[50], 0, sizeof g_area_cells[50]);
    std::memset(g_area_cells[599], 0, sizeof g_area_cells[599]);
    // Pairs cells on either side of the refreshed ranges: world cells 1025 and 744446 change while
    // 1024 and 744447 do not. Area map 50 is refreshed from cell 65, and map 49 is left alone.
    const Case cases[] = {
        {&g_world_cells[1025], available},   {&g_world_cells[744446], available},
        {&g_world_cells[1024], gathered},    {&g_world_cells[744447], gathered},
        {&g_area_cells[50][65], available},  {&g_area_cells[599][4030], available},
        {&g_area_cells[50][200], available}, {&g_area_cells[50][64], gathered},
        {&g_area_cells[49][500], gathered},
    };
    for (const Case& c : cases) c.cell->resource_point = gathered;
    refresh_resource_points();
    for (const Case& c : cases) EXPECT_EQ(c.cell->resource_point, c.after) << (c.cell - g_world_cells);
    for (const Case& c : cases) c.cell->resource_point = 0;
}

TEST_F(PassingTime, ObjectLinksFollowTheirBuildings) {
    std::memset(g_items, 0, sizeof g_items);
    // The item table was wiped directly, so any remembered row must be dropped with it.
    forget_item_row_hint();
    std::memset(g_character_items, 0, sizeof g_character_items);
    g_interiors[10].building_kind = 3;
    g_interiors[10].lord = 7;
    g_interiors[11].building_kind = 8;
    g_interiors[11].lord = 8;
    // Each object starts with a link of 99, which no building here has as lord, so a 99 afterwards
    // means the refresh skipped it.
    auto object = [](int row, int subtype, int location, int link) {
        g_map_objects[row].code = 1 * 1000000 + subtype * 1000;
        g_map_objects[row].location = location;
        g_map_objects[row].link = link;
    };
    object(1, OBJECT_SUBTYPE_STORAGE, field_test::interior_location(10, 40), 99);
    object(2, OBJECT_SUBTYPE_STORAGE, field_test::interior_location(11, 40), 99);
    object(3, OBJECT_SUBTYPE_STORAGE, field_test::area_location(60, 40), 99);
    object(4, OBJECT_SUBTYPE_BED, field_test::interior_location(10, 41), 99);
    object(5, OBJECT_SUBTYPE_SHOP_STORE, field_test::interior_location(10, 42), 99);
    object(6, OBJECT_SUBTYPE_SHOP_STORE, field_test::area_location(60, 42), 99);
    object(7, 5, field_test::interior_location(10, 43), 99);
    refresh_object_links();
    // Row 1 and row 5 take lord 7 of interior 10. Storage in the kind 8 building, storage on an
    // area map and the bed are cleared to 0. The shop store on an area map and subtype 5 keep 99.
    const int want[] = {7, 0, 0, 0, 7, 99, 99};
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(g_map_objects[row].link, want[row - 1]) << row;

    // Stored items follow their owners: to the owner's own storage, or ownerless.
    g_character_items[9].chest_object = 3;
    // Here chest_owner is the character the item belongs to, and owner is the row of the map
    // object holding it.
    auto stored = [](int row, int owner, int holder) {
        g_items[row].type = 5;
        g_items[row].container = 7 * 1000000;
        g_items[row].chest_owner = owner;
        g_items[row].owner = holder;
    };
    stored(1, 7, 1);      // owner matches the storage: stays
    stored(2, 9, 1);      // moves to character 9's storage object
    stored(3, 12, 1);     // character 12 has no storage: ownerless
    stored(4, 5000, 1);   // owner outside the table: left alone
    stored(5, 9, 90000);  // holder outside the table: left alone
    refresh_object_links();
    EXPECT_EQ(g_items[1].owner, 1);
    EXPECT_EQ(g_items[2].owner, 3);
    // The unclaimed item stays in the same storage; only its character is cleared.
    EXPECT_EQ(g_items[3].owner, 1);
    EXPECT_EQ(g_items[3].chest_owner, 0);
    EXPECT_EQ(g_items[4].chest_owner, 5000);
    EXPECT_EQ(g_items[5].owner, 90000);
}

}  // namespace
