// The developer test battle's hooks: the busy test over the wait counters, the unit update
// of mode 3, the repeating test action of mode 1 and the battle hot keys of the test game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/test_battle.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/test_harness.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int BATTLE = 3;

class TestBattle : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        set_default_key_bindings();
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battle_grid, 0, sizeof g_battle_grid);
        for (int& w : g_developer_switches) w = 0;
        clear_message_log();
        g_quit_requested = 0;
        g_current_battle = BATTLE;
        BattleRecord& b = g_battles[BATTLE];
        b.side0 = 4;
        b.side1 = 5;
        b.momentum[0] = 1000;
        b.momentum[1] = 1000;
        put_unit(4, 0, 100, 0, 12);
        put_unit(4, 1, 101, 0, 22);
        put_unit(5, 0, 200, 1, 17);
    }
    void put_unit(int side, int slot, int character, int flag, int cell) {
        BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        u.character = character;
        u.side_flag = flag;
        u.cell = cell;
        g_characters[character].battle_unit = side * UNIT_CODE_SIDE + slot;
        // Standing units: a unit at 0 HP would be knocked out by the frame's knock-out pass.
        g_character_stats[character].current_hp = g_character_stats[character].max_hp = 9999;
    }
    void press(int key) {
        headless::release_all_keys();
        ProcessMessage();
        update_input();
        headless::set_key(key, true);
        ProcessMessage();
        update_input();
        handle_battle_debug_keys();
    }
};

TEST_F(TestBattle, BusyWhileWaitCountersRunDownOrTheBattleIsFrozen) {
    g_battle_sides[4].slots[1].wait_counter = 2;
    g_battle_sides[5].slots[3].wait_counter = 9;  // an empty slot never counts
    EXPECT_EQ(test_units_busy(), 1);
    EXPECT_EQ(test_units_busy(), 1);
    EXPECT_EQ(g_battle_sides[4].slots[1].wait_counter, 0);
    EXPECT_EQ(test_units_busy(), 0);
    EXPECT_EQ(g_battle_sides[5].slots[3].wait_counter, 9);

    g_battles[BATTLE].frozen = 1;
    EXPECT_EQ(test_units_busy(), 1);
    g_current_battle = BATTLE_ROWS + 4;
    EXPECT_EQ(test_units_busy(), 0);
}

TEST_F(TestBattle, ModeThreeGoesBackToAShownBattle) {
    g_battles[BATTLE].mode = TEST_BATTLE_MODE_UPDATE;
    update_battle_units();
    EXPECT_EQ(g_battles[BATTLE].mode, 0);
}

TEST_F(TestBattle, ModeOneRepeatsTheTestActionUntilQuit) {
    g_battles[BATTLE].mode = TEST_BATTLE_MODE_LOOP;
    g_battle_sides[4].slots[0].wait_counter = 3;
    // Each order of the test art sets the attacker's wait counter back up (to 40); the
    // action's own object holds the battle clock, so count the orders instead of frames.
    int orders = 0, last_wait = 3;
    headless::set_pump_callback([&](int pump, int) {
        const int wait = g_battle_sides[4].slots[0].wait_counter;
        if (wait > last_wait) ++orders;
        last_wait = wait;
        if (pump == 600) headless::request_quit();
    });
    setup_test_battle_units();
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(g_developer_switches[1], 1);
    EXPECT_EQ(g_developer_switches[3], 1);
    EXPECT_EQ(g_developer_switches[6], 2);
    EXPECT_GT(orders, 3) << "the test action repeats";
    // Both units of the action stand on grid cells of their own halves again.
    const BattleUnitRecord& attacker = g_battle_sides[4].slots[0];
    const BattleUnitRecord& defender = g_battle_sides[5].slots[0];
    EXPECT_EQ(g_battle_grid[attacker.cell].occupant, 4 * UNIT_CODE_SIDE + 0);
    EXPECT_EQ(g_battle_grid[defender.cell].occupant, 5 * UNIT_CODE_SIDE + 0);
    EXPECT_GE(attacker.cell % BATTLE_GRID_COLUMNS, 5);
    EXPECT_LE(defender.cell % BATTLE_GRID_COLUMNS, 4);
    EXPECT_FALSE(headless::frame_limit_hit());
}

TEST_F(TestBattle, HotKeysOnlyInTheTestGame) {
    g_player = 101;
    press(KEY_INPUT_T);
    EXPECT_EQ(g_battles[BATTLE].momentum[0], 1000);

    g_developer_switches[DEV_START_MODE] = DEV_START_TEST_GAME;
    press(KEY_INPUT_T);
    EXPECT_EQ(g_battles[BATTLE].momentum[0], 1050);
    EXPECT_EQ(g_battles[BATTLE].momentum[1], 950);
    press(KEY_INPUT_Y);
    press(KEY_INPUT_Y);
    EXPECT_EQ(g_battles[BATTLE].momentum[0], 950);
    for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
    press(KEY_INPUT_I);
    int banners = 0;
    for (const char* line : g_battle_banner_texts) banners += std::string(line) == "testtest0";
    EXPECT_EQ(banners, 1);
}

}  // namespace
