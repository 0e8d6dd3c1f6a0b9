// A daily order that falls to the player reaches him as a line of the message log in his
// superior's words, and his task list shows the new task at once.
#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>
#include <string>

#include "envoy_fixture.h"
#include "government/soldier_units.h"
#include "shell/message_log.h"
#include "state/talk.h"
#include "world_ai/development_decisions.h"

namespace {

using namespace envoy_test;
using test_support::Snapshot;

class DailyOrdersToThePlayer : public EnvoyFixture {
  protected:
    Snapshot<int, DANGER_GRID_INTS> danger{g_danger_grid};
    Snapshot<SoldierUnitRecord, SOLDIER_UNIT_ROWS> units{g_soldier_units};
    Snapshot<FollowerListRecord, CHARACTER_ROWS> followers{g_followers};
    Snapshot<int, PLAYER_TASK_LIST_SIZE> task_list{g_player_task_list};
    char saved_name[PLACE_NAME_BYTES]{};

    void SetUp() override {
        EnvoyFixture::SetUp();
        std::memcpy(saved_name, g_place_names[HOME], sizeof saved_name);
        std::strcpy(g_place_names[HOME], "Brightwater");
        std::strcpy(g_character_names[MONARCH], "Aldric");
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        forget_unit_row_hint();
        std::memset(g_danger_grid, 0, sizeof g_danger_grid);
        std::memset(g_player_task_list, 0, sizeof g_player_task_list);
        g_danger_grid[0] = 12 * 1000;  // the block of the home's entrance (cell 0)
        // The player serves the monarch as a sergeant: a patrol goes to the lower rank.
        set_job(PLAYER, JOB_OFFICER, RANK_SERGEANT);
        g_characters[PLAYER].superiors = MONARCH * 10000 + MONARCH;
        g_clock_hour = 9;
        clear_message_log();
    }
    void TearDown() override {
        std::memcpy(g_place_names[HOME], saved_name, sizeof saved_name);
        clear_message_log();
        EnvoyFixture::TearDown();
    }
    static std::string log_line(int row) { return g_message_log[row]; }
};

TEST_F(DailyOrdersToThePlayer, APatrolOrderIsLoggedInTheSuperiorsWordsAndListed) {
    g_characters[PLAYER].policy_state = 3456;
    make_context();
    order_patrol(context);
    const int task = g_characters[PLAYER].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(g_tasks[task].code / 1000000, TASK_KIND_ERRAND_PATROL);
    EXPECT_EQ(g_characters[ENVOY].task, 0);
    EXPECT_EQ(g_characters[PLAYER].policy_state, 13456);  // the order flag above the lower digits
    EXPECT_EQ(log_line(0), "Aldric様から命令です。「Brightwater付近を哨戒せよ。」…との事です");
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR], 155255155);
    EXPECT_EQ(log_line(1), "上司より衛兵が派遣されました");
    EXPECT_EQ(g_followers[PLAYER].count, 2);
    EXPECT_EQ(g_player_task_list[0], task);
}

TEST_F(DailyOrdersToThePlayer, AnOrderToAnotherOfficerTellsThePlayerNothing) {
    set_job(PLAYER, JOB_OFFICER, RANK_KNIGHT);
    set_job(ENVOY, JOB_OFFICER, RANK_SERGEANT);
    make_context();
    order_patrol(context);
    ASSERT_GT(g_characters[ENVOY].task, 0);
    EXPECT_EQ(g_characters[PLAYER].task, 0);
    EXPECT_STREQ(g_message_log[0], "0");
    EXPECT_EQ(g_player_task_list[0], 0);
}

}  // namespace
