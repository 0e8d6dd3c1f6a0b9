// The battle watchdog: the stall counter, the release of every hold at 200 frames with the
// five numbers in the caption, and the developer key that is dead in a normal run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_watchdog.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/test_harness.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int BATTLE = 7;

class BattleWatchdog : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        // An empty grid: the test art ordered below finds nobody on its cell and never starts.
        std::memset(g_battle_grid, 0, sizeof g_battle_grid);
        for (int& w : g_developer_switches) w = 0;
        g_current_battle = BATTLE;
        g_local_time[LOCAL_SECOND] = 42;
        SetMainWindowText("Vellmora");
    }
    void hold(int row) {
        g_battle_objects[row].type = 3;
        g_battle_objects[row].frozen = 1;
    }
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) watch_battle_stall();
    }
};

TEST_F(BattleWatchdog, OneHundredNinetyNineFramesLeaveTheHoldAndTheCaption) {
    hold(37);
    run_frames(BATTLE_STALL_LIMIT - 1);
    EXPECT_EQ(g_battles[BATTLE].stall_counter, 199);
    EXPECT_EQ(g_battle_objects[37].frozen, 1);
    EXPECT_EQ(headless::window_caption_utf8(), "Vellmora");
    // The object lets go by itself: the next frame resets the counter.
    g_battle_objects[37].frozen = 0;
    run_frames(1);
    EXPECT_EQ(g_battles[BATTLE].stall_counter, 0);
    EXPECT_EQ(headless::window_caption_utf8(), "Vellmora");
}

TEST_F(BattleWatchdog, TwoHundredFramesReleaseEveryHoldAndReportTheFirstRow) {
    hold(37);
    hold(1200);
    g_battle_objects[5].frozen = 1;  // a free row's hold is not counted and not touched
    run_frames(BATTLE_STALL_LIMIT);
    EXPECT_EQ(headless::window_caption_utf8(), "42/1/200/37/0");
    EXPECT_EQ(g_battle_objects[37].frozen, 0);
    EXPECT_EQ(g_battle_objects[1200].frozen, 0);
    EXPECT_EQ(g_battle_objects[5].frozen, 1);
    run_frames(1);
    EXPECT_EQ(g_battles[BATTLE].stall_counter, 0);

    // An object that holds again at once is released after another 200 frames.
    SetMainWindowText("Vellmora");
    hold(1200);
    run_frames(BATTLE_STALL_LIMIT - 1);
    EXPECT_EQ(g_battle_objects[1200].frozen, 1);
    run_frames(1);
    EXPECT_EQ(g_battle_objects[1200].frozen, 0);
    EXPECT_EQ(headless::window_caption_utf8(), "42/1/200/1200/0");
}

TEST_F(BattleWatchdog, BattleRowOutsideTheTableIsSkipped) {
    hold(3);
    for (int row : {0, -1, BATTLE_ROWS, 1 << 30}) {
        g_current_battle = row;
        run_frames(BATTLE_STALL_LIMIT + 5);
        EXPECT_EQ(g_battle_objects[3].frozen, 1) << row;
    }
    EXPECT_EQ(headless::window_caption_utf8(), "Vellmora");
}

TEST_F(BattleWatchdog, TheTestArtKeyNeedsTheDeveloperSwitch) {
    g_player = 2;
    g_characters[2].battle_unit = 1 * UNIT_CODE_SIDE + 0;
    g_battles[BATTLE].side0 = 1;
    g_battle_sides[1].slots[0].character = 2;
    std::memset(&g_arts[2][WATCHDOG_TEST_SLOT], 0, sizeof(ArtRecord));
    g_art_types[WATCHDOG_TEST_ART].art_type = WATCHDOG_TEST_ART;
    set_default_key_bindings();
    headless::set_key(KEY_INPUT_BACK, true);
    ProcessMessage();
    update_input();
    run_frames(1);
    EXPECT_EQ(g_arts[2][WATCHDOG_TEST_SLOT].art_type, 0);

    // With the hot keys on, BACK puts the test art into slot 29; once nobody acts (the
    // ordered art never starts here) the next frame empties the slot again.
    g_developer_switches[DEV_HOT_KEYS] = 1;
    headless::set_key(KEY_INPUT_BACK, false);
    ProcessMessage();
    update_input();
    headless::set_key(KEY_INPUT_BACK, true);
    ProcessMessage();
    update_input();
    run_frames(1);
    EXPECT_EQ(g_arts[2][WATCHDOG_TEST_SLOT].art_type, WATCHDOG_TEST_ART);
    ProcessMessage();
    update_input();
    run_frames(1);
    EXPECT_EQ(g_arts[2][WATCHDOG_TEST_SLOT].art_type, 0);
}

}  // namespace
