// The field loop on the headless kit: world ticks per frame with fast forward, the
// clearing of g_close_menus, no commands while the player is held in a battle, the
// annihilation check and the field frames without player control.
#include <gtest/gtest.h>

#include <cstring>

#include "field/scene/field_loop.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "field_test_support.h"
#include "shell/input.h"
#include "state/talk.h"

namespace {

int g_ticks = 0;
void count_ticks(int routine) {
    if (routine == CLOCK_SIMULATE_CHARACTERS_STEP) ++g_ticks;
}

class FieldLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        // No task rows of an earlier test either: the world tick acts on them (a lair hunt's
        // task left one frame of three with a world tick).
        std::memset(g_tasks, 0, sizeof g_tasks);
        set_default_key_bindings();
        g_player = 1;
        CharacterRecord& p = g_characters[1];
        p.state = 1;
        p.party = 1;
        p.location = field_test::interior_location(3, 100);
        g_player_location = p.location;
        g_player_map_kind = 2;
        g_parties[1].members[0] = 1;
        g_character_stats[1].current_hp = 10;
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 9;
        g_scene = SCENE_FIELD;
        g_ticks = 0;
        g_world_clock_trace = count_ticks;
    }
    void TearDown() override {
        g_world_clock_trace = nullptr;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_scene = 0;
        field_test::clear_map_tables();
    }
    // Runs the field for the given number of frames with keys and pad held throughout.
    static void run_frames(int frames, std::vector<int> keys, bool pad_x) {
        headless::set_pump_callback([=](int, int flips) {
            for (int k : keys) headless::set_key(k, true);
            XINPUT_STATE pad{};
            if (pad_x) pad.Buttons[PAD_X] = 1;
            headless::set_pad(true, &pad);
            if (flips >= frames) headless::request_quit();
        });
        run_field_scene();
    }
};

TEST_F(FieldLoop, FastForwardTicksPerFrame) {
    struct Case {
        std::vector<int> keys;
        bool pad_x;
        int per_frame;
    } cases[] = {{{}, false, 1}, {{KEY_INPUT_V}, false, 11}, {{}, true, 11}, {{KEY_INPUT_V}, true, 21}};
    for (const Case& c : cases) {
        SetUp();
        run_frames(3, c.keys, c.pad_x);
        EXPECT_EQ(g_ticks, 3 * c.per_frame) << c.keys.size() << " " << c.pad_x;
        TearDown();
    }
}

TEST_F(FieldLoop, AutoTravelWithFastTimeRunsElevenTicks) {
    g_characters[1].activity = 6 * 1000000;
    g_characters[1].activity_target = 110;  // ten cells away: the travel goes on (a target of 0 ends it)
    g_settings[SETTING_AUTO_MOVE_FAST] = 1;
    run_frames(2, {}, false);
    EXPECT_EQ(g_ticks, 22);
    EXPECT_EQ(get_field_frame_ticks(1, 1, 1), 11);
    g_settings[SETTING_AUTO_MOVE_FAST] = 0;
    EXPECT_EQ(get_field_frame_ticks(1, 1, 1), 21);
    EXPECT_EQ(get_field_frame_ticks(0, 0, 0), 1);
}

TEST_F(FieldLoop, AutoTravelStopsWhenHungry) {
    g_characters[1].activity = 6 * 1000000 + 12;
    g_characters[1].activity_target = 77;
    g_characters[1].needs = 400 * 1000000;
    run_frames(1, {}, false);
    EXPECT_EQ(g_characters[1].activity, 12);
    EXPECT_EQ(g_characters[1].activity_target, 0);
}

TEST_F(FieldLoop, AutoTravelStoppingInTheBadgeLeavesTheFrameAnAutoTravelFrame) {
    // Hunger stops auto travel while the badge is drawn; the rest of that frame still
    // follows the auto travel it started with: its command table (SPACE stops, with the
    // cancel sound, instead of opening the party menu) and its fast forward.
    field_test::GameFolder folder;
    field_test::load_effects({SE_CONFIRM, SE_CANCEL});
    g_characters[1].activity = 6 * 1000000;
    g_characters[1].needs = 400 * 1000000;
    g_settings[SETTING_AUTO_MOVE_FAST] = 1;
    run_frames(1, {KEY_INPUT_SPACE}, false);
    EXPECT_EQ(g_characters[1].activity, 0);
    EXPECT_EQ(g_ticks, 11);
    EXPECT_EQ(field_test::played_volumes(SE_CANCEL).size(), 1u);
    EXPECT_TRUE(field_test::played_volumes(SE_CONFIRM).empty());
}

TEST_F(FieldLoop, ScreensOpenedByTheMouseStopTheWalkAndLeaveTheMouseTheCursor) {
    field_test::GameFolder folder;
    field_test::load_effects({SE_CONFIRM, SE_CANCEL});
    // A right click opens the party command menu; the program quits inside it.
    g_auto_walk = 3;
    headless::set_pump_callback([](int pump, int) {
        headless::set_mouse(500, 400, pump == 1 ? MOUSE_INPUT_RIGHT : 0);
        if (pump >= 2) headless::request_quit();
    });
    run_field_scene();
    EXPECT_EQ(field_test::played_volumes(SE_CONFIRM).size(), 1u);
    EXPECT_EQ(g_auto_walk, 0);
    EXPECT_EQ(g_mouse_idle, 0);

    // A right click during auto travel only stops it: no screen, the walk stays.
    TearDown();
    SetUp();
    g_auto_walk = 3;
    g_characters[1].activity = 6 * 1000000;
    headless::set_pump_callback([](int pump, int flips) {
        headless::set_mouse(500, 400, pump == 1 ? MOUSE_INPUT_RIGHT : 0);
        if (flips >= 2) headless::request_quit();
    });
    run_field_scene();
    EXPECT_EQ(g_characters[1].activity, 0);
    EXPECT_EQ(g_auto_walk, 3);
}

TEST_F(FieldLoop, CloseMenusIsClearedAtTheEndOfEveryFrame) {
    headless::set_pump_callback([](int pump, int flips) {
        if (pump >= 1) g_close_menus = 1;  // as a menu closed by ESC leaves it
        if (flips >= 3) headless::request_quit();
    });
    g_close_menus = 0;
    int seen_set_after_frame = 0;
    run_field_scene();
    seen_set_after_frame = g_close_menus;
    // The last pump set it again before the quit; the frames before cleared it: the
    // world went on for all three frames.
    EXPECT_EQ(g_ticks, 3);
    EXPECT_EQ(seen_set_after_frame, 1);
    g_quit_requested = 0;
    g_close_menus = 1;
    headless::set_pump_callback([](int, int flips) {
        if (flips >= 1) headless::request_quit();
    });
    run_field_scene();
    EXPECT_EQ(g_close_menus, 0);  // cleared on entry and after the frame
}

TEST_F(FieldLoop, NoCommandsWhileHeldInABattle) {
    field_test::GameFolder folder;
    field_test::load_effects({SE_CONFIRM, SE_CANCEL});
    g_characters[1].march_state = 1000000;
    g_character_stats[1].current_hp = 0;  // annihilation is not checked while held
    run_frames(2, {KEY_INPUT_SPACE, KEY_INPUT_Q, KEY_INPUT_ESCAPE}, false);
    EXPECT_TRUE(field_test::played_volumes(SE_CONFIRM).empty());
    EXPECT_EQ(g_scene, SCENE_FIELD);
    EXPECT_EQ(g_ticks, 2);  // the world still advances

    // Free again, a command key opens its screen with the confirm sound (the screen
    // itself then sees the test's quit and closes).
    TearDown();
    SetUp();
    field_test::load_effects({SE_CONFIRM, SE_CANCEL});
    run_frames(1, {KEY_INPUT_SPACE}, false);
    EXPECT_FALSE(field_test::played_volumes(SE_CONFIRM).empty());
    EXPECT_EQ(g_mouse_idle, 1);
}

TEST_F(FieldLoop, WipedOutPartyEndsTheGame) {
    EXPECT_EQ(check_party_wiped_out(), 0);
    g_characters[1].march_state = 20000;  // on a march
    g_character_stats[1].current_hp = 0;
    EXPECT_EQ(check_party_wiped_out(), 0);
    g_scene = SCENE_GAME_OVER;
    EXPECT_EQ(check_party_wiped_out(), 1);  // no notice again
    EXPECT_EQ(headless::flip_count(), 0);

    g_scene = SCENE_FIELD;
    g_characters[1].march_state = 0;
    g_parties[1].members[1] = 2;
    g_character_stats[2].current_hp = 1;
    EXPECT_EQ(check_party_wiped_out(), 0);
    g_character_stats[2].current_hp = 0;
    // The notice closes on a press of RETURN after its deaf frames.
    headless::set_pump_callback(
        [](int, int flips) { headless::set_key(KEY_INPUT_RETURN, flips > 40 && flips % 2 == 0); });
    run_field_scene();
    EXPECT_EQ(g_scene, SCENE_GAME_OVER);
    EXPECT_FALSE(headless::frame_limit_hit());
}

TEST_F(FieldLoop, FieldFramesRunWithoutTheClockAndCancel) {
    g_clock_frame = 4;
    headless::set_pump_callback([](int, int) {});
    EXPECT_EQ(run_field_frames(5, 1, 0), 0);
    EXPECT_EQ(headless::flip_count(), 5);
    EXPECT_EQ(g_clock_frame, 4);
    EXPECT_EQ(g_ticks, 0);
    headless::set_pump_callback([](int, int flips) { headless::set_key(KEY_INPUT_SPACE, flips >= 2); });
    EXPECT_EQ(run_field_frames(50, 0, 1), 1);
    EXPECT_LT(headless::flip_count(), 5 + 10);
}

}  // namespace
