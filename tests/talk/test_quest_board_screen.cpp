// The quest board of リーベの町 on the sample world after a day-10 refill: the board screen
// with a pink delivery row, taking a quest, the HUD and the player's task list; and handing
// in deliveries on a small table (a full client refuses, nothing half-done completes).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "frontend/world_population.h"
#include "items/item_ops.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/quest_board_screen.h"
#include "talk/quest_boards.h"
#include "talk/task_hud.h"
#include "talk/tasks.h"

namespace {

using test_support::Press;
constexpr int TOWN = 52;  // リーベの町

// Enters リーベの町's hall (which posts its board keeper) and returns the keeper, 0 when none.
int board_keeper() {
    const int hall = g_place_economy[TOWN].hall_location;
    if (hall <= 0) return 0;
    move_character_to(1, hall);
    enter_location(g_characters[1].location, 1);
    g_close_menus = 0;
    for (int c = 1; c < CHARACTER_ROWS; ++c)
        if (g_characters[c].state > 0 && g_characters[c].identity == IDENTITY_BOARD_KEEPER &&
            get_location_place(g_characters[c].home) == TOWN)
            return c;
    for (int c = 1; c < CHARACTER_ROWS; ++c)
        if (g_characters[c].state > 0 && g_characters[c].identity == IDENTITY_BOARD_KEEPER &&
            is_same_map(g_characters[c].location, hall) == 1)
            return c;
    return 0;
}

class QuestBoardScreen : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    std::string out_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world";
        out_ = world_.screens().string();
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_settings[SETTING_BGM_OFF] = 1;
        headless::set_frame_limit(20000);
        SeedRand(64);
        g_player = 1;
        g_characters[1].party = 1;
        g_parties[1].members[0] = 1;
        populate_world();
        g_scene = SCENE_FIELD;
        clear_message_log();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
    }
    void script(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots = {}) {
        g_close_menus = 0;
        test_support::script_keys(std::move(presses), std::move(shots), out_);
    }
    static int open_quests(int keeper) {
        static TaskList list;
        list_board_quests(list, 1, keeper);
        return list.count;
    }
};

TEST_F(QuestBoardScreen, AnEmptyBoardAnswersInABubble) {
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    const int keeper = board_keeper();
    ASSERT_GT(keeper, 0);
    for (int row = 1; row <= TASK_LAST; ++row)
        if (g_tasks[row].code > 0 && g_tasks[row].taker == 0 &&
            task_kind(g_tasks[row]) <= TASK_KIND_CLEAR_LAIR)
            delete_task(row);
    show_quest_board(keeper);
    int said = 0;
    for (const SpeechBubbleRecord& b : g_speech_bubbles)
        if (b.speaker == keeper && b.line_id == 25) ++said;
    EXPECT_EQ(said, 1);
}

TEST_F(QuestBoardScreen, TakeAQuestThenSeeItOnTheHudAndInTheList) {
    const int keeper = board_keeper();
    ASSERT_GT(keeper, 0);
    g_clock_day = 10;
    regenerate_town_quests();
    // A delivery the player cannot make: its row is pink and refused.
    const int row = alloc_task();
    ASSERT_GT(row, 0);
    g_tasks[row].code = TASK_KIND_DELIVERY * 1000000 + 1000;
    g_tasks[row].client = keeper;
    g_tasks[row].objective = 5001000;
    g_tasks[row].target = 1;
    g_tasks[row].reward = 120;
    g_tasks[row].report_location = g_characters[keeper].home;
    g_tasks[row].report_to = IDENTITY_BOARD_KEEPER;
    g_tasks[row].hours_left = -1;
    std::strcpy(g_task_titles[row], "品物の納品");
    static TaskList list;
    list_board_quests(list, 1, keeper);
    ASSERT_GT(list.count, 1);
    EXPECT_LE(list.count, BOARD_QUEST_LIMIT + 1);
    int pink = -1;
    for (int k = 0; k < list.count; ++k)
        if (list.entries[k].task == row) pink = k;
    ASSERT_GE(pink, 0);
    EXPECT_EQ(list.entries[pink].flag, TASK_FLAG_UNFULFILLED);
    const int first = list.entries[0].task;
    ASSERT_NE(first, row);

    // The board opens on the first quest; Enter takes it ("はい"), Escape leaves.
    script({{10, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}, {40, KEY_INPUT_ESCAPE}},
           {{8, "quest_board.png"}, {16, "quest_board_question.png"}, {34, "quest_board_taken.png"}});
    show_quest_board(keeper);
    EXPECT_EQ(g_tasks[first].taker, 1);
    EXPECT_EQ(g_player_task_list[0], first);
    EXPECT_EQ(open_quests(keeper), list.count - 1);

    // The HUD: the taken quest in blue, and a reached one in yellow.
    g_tasks[first].code = g_tasks[first].code / 1000 * 1000 + TASK_STATE_REPORT;
    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    int hover = 0;
    draw_task_hud(&hover);
    headless::save_back_png((out_ + "/task_hud.png").c_str());

    // The player's list: Enter asks to abandon, "はい" does.
    g_tasks[first].code = g_tasks[first].code / 1000 * 1000;
    script({{10, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}, {40, KEY_INPUT_ESCAPE}},
           {{8, "task_list.png"}, {16, "task_list_question.png"}});
    show_player_task_list();
    EXPECT_EQ(g_tasks[first].code, 0);
}

}  // namespace
