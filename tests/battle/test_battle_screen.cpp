// The battle screen on a small fixture: banners, the camera, the grid cursor, the draw order
// of the view, the player's steps, the victory test through the battle frame and the clock
// line of the player panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_end.h"
#include "battle/battle_loop.h"
#include "battle/battle_view.h"
#include "battle/field_hud.h"
#include "battle_fixture.h"
#include "battle_objects/caption_banner.h"
#include "battle_objects/object_runtime.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle_objects.h"
#include "state/field.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

// Drives the battle screen's functions on a few units set on the grid and reads the results back
// from the global battle tables. SetUp and TearDown bring the keys to a known state because the
// tests share those globals. A key works in two halves: press leaves it held for a frame or cursor
// function to read, and release lets its repeat run out so that the next press counts as new.
// Tests that run battle_scene_frame place their units and set g_player before battle_scene_begin.
// Callbacks capture nothing, so the locals they touch are static.
class BattleScreen : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        show_as_encounter();
        g_battle_camera_offset[0] = g_battle_camera_offset[1] = 0;
        g_settings[SETTING_BATTLE_ZOOM_OFF] = 0;
        set_default_key_bindings();
        // The update after the release is what carries the cleared keys into the input state;
        // without it a key held by an earlier test could still read as down here.
        headless::release_all_keys();
        update_input();
    }
    void TearDown() override {
        headless::release_all_keys();
        update_input();
        BattleFixture::TearDown();
    }
    // The key held down for one input update.
    static void press(int key_code) {
        // The key stays held on return, so the code under test must run before release is called.
        headless::set_key(key_code, true);
        ProcessMessage();
        update_input();
    }
    // Released long enough for the key's repeat count to run out.
    static void release() {
        headless::release_all_keys();
        // The bound is inclusive: REPEAT_FRAMES + 1 updates pass with no key down, one more than
        // the repeat count itself.
        for (int i = 0; i <= REPEAT_FRAMES; ++i) {
            ProcessMessage();
            update_input();
        }
    }
};

TEST_F(BattleScreen, BannersTakeTheirSidesLinesAndTheSixteenthReusesTheOldest) {
    put(SIDE0, 0, 1, 12);
    put(SIDE1, 0, 2, 17);
    int rows[15] = {};
    for (int i = 0; i < 15; ++i) {
        rows[i] = show_battle_banner(SIDE0, "Slash", BANNER_HEADING_ACTION);
        ASSERT_GT(rows[i], 0);
        EXPECT_EQ(g_battle_objects[rows[i]].value, i);
        // Frames run 30, 29, down to 16, so the age order is plain: rows[0] has the highest frame
        // and is the one the sixteenth banner must replace.
        g_battle_objects[rows[i]].frame = 30 - i;  // the first is the oldest
    }
    const BattleObjectRecord& first = g_battle_objects[rows[0]];
    EXPECT_EQ(first.y, 230);
    // Integer division matters here: the 5 letters of "Slash" give 5 / 2 = 2, then 2 * 10 + 10 =
    // 30, not 35.
    EXPECT_EQ(first.scale_x, 5 / 2 * 10 + 10);
    EXPECT_EQ(first.pose_end, 1);
    EXPECT_EQ(first.layer, EFFECT_LAYER_BANNERS);

    const int other = show_battle_banner(SIDE1, "Bite", 0);
    // Side 1's lines start at 15, after the fifteen of side 0, so a full side 0 does not block it.
    EXPECT_EQ(g_battle_objects[other].value, 15);
    EXPECT_EQ(g_battle_objects[other].y, 230);
    EXPECT_EQ(g_battle_objects[other].pose_end, 2);

    EXPECT_EQ(show_battle_banner(SIDE0, "Sixteenth", 1), rows[0]);
    EXPECT_STREQ(g_battle_banner_texts[0], "Sixteenth");
    EXPECT_STREQ(g_battle_banner_texts[15], "Bite");

    // All lines of side 1 taken by text but no banner of that side: nothing is shown.
    for (int line = 15; line < 30; ++line) std::strcpy(g_battle_banner_texts[line], "x");
    g_battle_objects[other].type = 0;
    EXPECT_EQ(show_battle_banner(SIDE1, "None", 0), 0);
}

TEST_F(BattleScreen, BannerTextIsCutOnAWholeCharacterAndItsLineFreedAtTheEnd) {
    put(SIDE0, 0, 1, 12);
    // 126 letters and one two-byte character make 128 bytes. The expected length of 126 means that
    // both bytes of the last character go, rather than its first byte being left alone at the end.
    std::string text(126, 'a');
    text += "\x82\xa0";  // a two-byte character that no longer fits
    const int row = show_battle_banner(SIDE0, text.c_str(), 0);
    EXPECT_EQ(std::strlen(g_battle_banner_texts[0]), 126u);
    for (int f = 0; f < CAPTION_BANNER_LIFETIME; ++f) run_caption_banner(row);
    EXPECT_EQ(g_battle_objects[row].type, 0);
    // A freed line holds the text "0", not an empty string.
    EXPECT_STREQ(g_battle_banner_texts[0], "0");
}

TEST_F(BattleScreen, CameraClosesAFifthAFrameAndReachesItsTargetAtTheFifth) {
    std::vector<int> zooms;
    for (int step = 0; step < 5; ++step) {
        // One call in mode 1 makes one step and leaves the next to the caller, so the loop sees
        // each of the five positions.
        step_battle_camera(50, 200, 100, 1);
        zooms.push_back(battle().view_zoom);
    }
    // The fifth is cut to a whole number: 100 - 50/5 = 90, 90 - 40/5 = 82, then 82 - 32/5 = 76,
    // where 6.4 counts as 6. That is why the zoom is still 67, not 50, after five steps.
    EXPECT_EQ(zooms, (std::vector<int>{90, 82, 76, 71, 67}));  // a fifth of what is left, each frame
    EXPECT_EQ(g_battle_camera_offset[0], 133);                 // 40, 72, 97, 117, 133
    // Mode 0 waits a frame between its steps and sets the targets at the fifth.
    battle().view_zoom = 100;
    g_battle_camera_offset[0] = g_battle_camera_offset[1] = 0;
    // Screen flips are counted as a difference because the counter has run before. Five steps with
    // a wait between them make four flips, all inside one call.
    const int flips = headless::flip_count();
    step_battle_camera(50, 200, 100, 0);
    EXPECT_EQ(battle().view_zoom, 50);
    EXPECT_EQ(g_battle_camera_offset[0], 200);
    EXPECT_EQ(g_battle_camera_offset[1], 100);
    EXPECT_EQ(headless::flip_count() - flips, 4);
    // An offset beyond the zoomed view is clamped.
    g_battle_camera_offset[0] = 999;
    clamp_battle_camera();
    EXPECT_EQ(g_battle_camera_offset[0], 240);
    // With the zoom setting off the camera stays.
    g_settings[SETTING_BATTLE_ZOOM_OFF] = 1;
    // The target zoom of 100 differs from the current 50, so an unchanged view_zoom shows that the
    // setting held the camera back.
    follow_camera_focus(100, 0);
    EXPECT_EQ(battle().view_zoom, 50);
}

TEST_F(BattleScreen, AnEndedFocusSendsTheCameraBack) {
    battle().view_zoom = 50;
    // An object row of type 0 is free, so a focus that still names row 40 stands for an object
    // that has ended.
    const int row = 40;
    g_battle_objects[row].type = 0;
    battle().camera_focus = row;
    follow_camera_focus(50, row);
    EXPECT_EQ(battle().camera_focus, 0);
    EXPECT_EQ(battle().camera_zoom, 100);
    // The way back starts in the same call: 50 + (100 - 50) / 5 = 60.
    EXPECT_EQ(battle().view_zoom, 60);
}

TEST_F(BattleScreen, CursorMovesStayInTheirRowOrColumn) {
    struct Case {
        int from, key, to;
    };
    // Rows are ten cells wide. The first four cases press against an edge: 9 ends row 0 and 10
    // starts row 1, so a plain +1 or -1 would wrap into the neighbouring row.
    const Case cases[] = {{9, KEY_INPUT_D, 9},   {10, KEY_INPUT_A, 10}, {5, KEY_INPUT_W, 5},
                          {45, KEY_INPUT_S, 45}, {12, KEY_INPUT_D, 13}, {12, KEY_INPUT_S, 22}};
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(move_grid_cursor(c.from), c.to) << c.from << " key " << c.key;
        release();
    }
    // The point lies in column 2 of row 1, which is cell 1 * 10 + 2 = 12.
    g_mouse_x = 317 + 85;
    g_mouse_y = 294 + 45;
    EXPECT_EQ(click_grid_cell(0), 12);
    // Left of the grid no cell is hit, and the cell passed in comes back unchanged.
    g_mouse_x = 100;
    EXPECT_EQ(click_grid_cell(7), 7);
}

TEST_F(BattleScreen, TheViewRunsItsLayersInOrder) {
    static std::vector<int> layers;
    layers.clear();
    // Rows 100 to 106 follow the layer numbers, so running the objects in row order would give 0
    // to 6 and fail the check below.
    for (int layer : {4, 6, 5, 2, 0, 3, 1}) {
        const int row = 100 + layer;
        g_battle_objects[row].type = 9999;  // a type without a handler: counts its frames
        g_battle_objects[row].layer = layer;
        g_battle_objects[row].lifetime = BATTLE_OBJECT_PERMANENT;
    }
    g_object_run_trace = [](int row) { layers.push_back(g_battle_objects[row].layer); };
    draw_battle_scene();
    g_object_run_trace = nullptr;
    EXPECT_EQ(layers, (std::vector<int>{1, 3, 0, 2, 5, 6, 4}));
}

TEST_F(BattleScreen, StepsAreRefusedIntoAnEnemyColumnWithoutAPOrWhileSomeoneActs) {
    BattleUnitRecord& p = put(SIDE0, 0, 1, 23);
    put(SIDE1, 0, 2, 25);
    g_character_stats[1].max_ap = 20;
    g_character_stats[1].current_ap = 10;
    const int code = make_unit_code(SIDE0, 0);
    EXPECT_EQ(can_move_to_cell(24, code), 1);
    EXPECT_EQ(can_move_to_cell(13, code), 1);
    EXPECT_EQ(can_move_to_cell(34, code), 0) << "diagonal";
    EXPECT_EQ(can_move_to_cell(23, code), 0) << "own cell";
    g_battle_grid[45].occupant = make_unit_code(SIDE1, 0);
    EXPECT_EQ(can_move_to_cell(25, code), 0) << "enemy column";
    g_battle_grid[45].occupant = 0;
    // One below the step's cost of 5 AP, which the last check of this test shows as 10 falling to
    // 5.
    g_character_stats[1].current_ap = 4;
    EXPECT_EQ(can_move_to_cell(24, code), 0) << "4 AP";
    g_character_stats[1].current_ap = 10;
    unit(SIDE1, 0).wait_counter = 25;
    EXPECT_EQ(find_acting_unit(), make_unit_code(SIDE1, 0));
    EXPECT_EQ(can_move_to_cell(24, code), 0) << "someone acts";
    // The enemy must stop acting again, or the swap below would meet the same refusal.
    unit(SIDE1, 0).wait_counter = 0;

    // A step onto an ally swaps the two by walk objects.
    put(SIDE0, 1, 3, 24);
    move_unit_to_cell(code, 24);
    // The mover's memory keeps 23, the cell it left.
    EXPECT_EQ(hundreds_pair(p.ai_memory), 23);
    EXPECT_EQ(ten_thousands_pair(unit(SIDE0, 1).ai_memory), 10);
    int walks = 0;
    for (const BattleObjectRecord& o : g_battle_objects) walks += o.type == 13;
    EXPECT_EQ(walks, 2);
    EXPECT_EQ(g_character_stats[1].current_ap, 5);
}

TEST_F(BattleScreen, DowningAllEnemiesEndsTheBattleAtTheNextFrame) {
    put(SIDE0, 0, 1, 12);
    unit(SIDE0, 0).player_controlled = 1;
    g_player = 1;
    put(SIDE1, 0, 2, 17);
    put(SIDE1, 1, 3, 27);
    ASSERT_EQ(find_player_unit(), 1);
    battle_scene_begin();
    // Cells 17 and 27 are both five columns from the player's 12, so the tie goes to slot 0.
    EXPECT_EQ(battle_scene_cursor(), 17) << "the nearest enemy, first in slot order";
    EXPECT_EQ(battle_scene_frame(), 0);
    // One enemy is fallen and the other out of the field: both states count as down for the
    // victory test.
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    unit(SIDE1, 1).down_state = UNIT_OUT_OF_FIELD;
    EXPECT_EQ(battle_scene_frame(), BATTLE_RESULT_SIDE0_WON);
    EXPECT_EQ(battle().result, BATTLE_RESULT_SIDE0_WON);
}

TEST_F(BattleScreen, PagesToggleBackToTheFirst) {
    put(SIDE0, 0, 1, 12);
    unit(SIDE0, 0).player_controlled = 1;
    g_player = 1;
    put(SIDE1, 0, 2, 17);
    battle_scene_begin();
    press(KEY_INPUT_Q);
    battle_scene_frame();
    EXPECT_EQ(battle_scene_page(), 1);
    // The frame after the release lets the battle see Q up, so the second press is a new one and
    // toggles the page back.
    release();
    battle_scene_frame();
    press(KEY_INPUT_Q);
    battle_scene_frame();
    EXPECT_EQ(battle_scene_page(), 0);
    release();
    press(KEY_INPUT_ESCAPE);
    battle_scene_frame();
    EXPECT_EQ(battle().paused, 1);
}

// True when a line of the message log begins with `text`; the log is emptied after each look.
bool log_took(const char* text) {
    bool found = false;
    for (char* line : g_message_log) {
        found = found || std::strncmp(line, text, std::strlen(text)) == 0;
        line[0] = 0;
    }
    return found;
}

// The whole-side orders of keys 1..6 and 0 and Space on a unit, read by the battle frame.
TEST_F(BattleScreen, DigitKeysOrderTheWholeSideAndSpaceOpensAnAllysOrders) {
    put(SIDE0, 0, 1, 12).player_controlled = 1;
    put(SIDE0, 1, 3, 13);
    put(SIDE1, 0, 2, 17);
    g_player = 1;
    battle_scene_begin();
    ASSERT_EQ(battle_scene_cursor(), 17);
    // An empty prefix matches any line, so this call serves to empty the log before the first
    // order.
    log_took("");
    const struct {
        int key, action;
        const char* line;
    } cases[] = {{KEY_INPUT_2, 1, "全員に攻撃重視の指示をしました。"},
                 {KEY_INPUT_3, 2, "全員に支援重視の指示をしました。"},
                 {KEY_INPUT_4, 3, "全員に節約の指示をしました。"},
                 {KEY_INPUT_5, 4, "全員に専守の指示をしました。"},
                 {KEY_INPUT_6, 5, "全員に退却指示をしました。"},
                 {KEY_INPUT_1, 0, "全員に自由行動の指示をしました。"}};
    // Key 1 comes last, after key 6 has set action 5, so the final 0 has to be written by the key
    // itself.
    for (const auto& c : cases) {
        press(c.key);
        battle_scene_frame();
        release();
        EXPECT_EQ(unit_orders_action(unit(SIDE0, 0)), c.action) << c.line;
        EXPECT_EQ(unit_orders_action(unit(SIDE0, 1)), c.action) << c.line;
        EXPECT_EQ(unit_orders_action(unit(SIDE1, 0)), 0) << "the enemy takes no orders";
        EXPECT_TRUE(log_took(c.line)) << c.line;
    }
    // 0 with the cursor on the enemy: every unit of the side targets it.
    press(KEY_INPUT_0);
    battle_scene_frame();
    release();
    EXPECT_EQ(unit(SIDE0, 0).target, make_unit_code(SIDE1, 0));
    EXPECT_EQ(unit(SIDE0, 1).target, make_unit_code(SIDE1, 0));
    EXPECT_TRUE(log_took("全員の目標"));

    // Space presses with a script for any orders panel that opens: Escape after a few frames.
    static int pumps = 0;
    auto space_on_cursor = [this]() {
        press(KEY_INPUT_SPACE);
        // Pumps are counted from after press, and the callback is removed before release, so the
        // count holds just the pumps made inside the battle frame.
        pumps = 0;
        headless::set_pump_callback([](int, int) {
            ++pumps;
            if (pumps == 2) headless::release_all_keys();
            if (pumps == 5) headless::set_key(KEY_INPUT_ESCAPE, true);
            if (pumps == 8) headless::release_all_keys();
        });
        // The limit ends a panel that does not close on Escape, and the check after the frame
        // turns that into a failure.
        headless::set_frame_limit(300);
        battle_scene_frame();
        headless::set_pump_callback(nullptr);
        EXPECT_FALSE(headless::frame_limit_hit());
        headless::set_frame_limit(0);
        release();
    };
    space_on_cursor();
    // A frame that opens no panel pumps no messages itself, so zero is the proof.
    EXPECT_EQ(pumps, 0) << "Space on the enemy opens nothing";
    // The cursor walks left (A) onto the ally; Space opens his orders, Escape closes them.
    for (int i = 0; i < 4; ++i) {
        press(KEY_INPUT_A);
        battle_scene_frame();
        release();
    }
    ASSERT_EQ(battle_scene_cursor(), 13);
    space_on_cursor();
    // Escape goes down at the fifth pump, so a panel closed by it has pumped at least five times.
    EXPECT_GE(pumps, 5) << "the ally's orders panel ran until Escape";
}

TEST_F(BattleScreen, ThePlayerAsAReserveWatchesUntilHeEnters) {
    put(SIDE0, 0, 2, 12);
    BattleUnitRecord& me = put(SIDE0, 1, 1, 22);
    put(SIDE1, 0, 3, 17);
    g_player = 1;
    static BattleUnitRecord* entering = nullptr;
    static int frames = 0;
    entering = &me;
    frames = 0;
    headless::set_pump_callback([](int, int) {
        // The player enters from inside the loop's own fifth pump, since run_spectator_loop does
        // not return to the test before that.
        if (++frames == 5) {
            headless::save_back_png("battle_screen_spectator.png");
            entering->player_controlled = 1;
        }
    });
    run_spectator_loop();
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(frames, 5) << "the loop returns once the player is on the field";
    EXPECT_EQ(battle().player_unit, make_unit_code(SIDE0, 1));
    int cursor_objects = 0;
    for (const BattleObjectRecord& o : g_battle_objects) cursor_objects += o.type == 156;
    EXPECT_EQ(cursor_objects, 0) << "its cursor object is freed";
    EXPECT_EQ(g_quit_requested, 0);
}

TEST(FieldHud, ClockLineKeepsTheTwentyFourHourCount) {
    char text[48];
    // Month and day are padded with blanks, hour and minute with zeros.
    format_panel_clock(text, sizeof text, 4, 1, 9, 5);
    EXPECT_STREQ(text, "Mo. 4/ 1  AM 09:05");
    // Hour 15 stays 15 beside PM; it is not turned into 3.
    format_panel_clock(text, sizeof text, 11, 23, 15, 30);
    EXPECT_STREQ(text, "Mo.11/23  PM 15:30");
}

}  // namespace
